#pragma once

#include <QByteArray>
#include <array>

// The USB probe's 112-byte command frame: code (byte 0), 32-bit address
// little-endian (1-4), length (5), data (6-110) and the 8-bit sum of bytes 0-110
// (111). It travels as seven reports of 16 frame bytes each; a data answer comes
// back into it from byte 6 on.
struct UsbFrame {
    static constexpr int Size = 112;
    static constexpr int DataOffset = 6;
    static constexpr int DataCapacity = 105; // bytes 6-110
    static constexpr int ChecksumOffset = 111;
    static constexpr int ReportDataSize = 16;
    static constexpr int ReportCount = Size / ReportDataSize;

    std::array<quint8, Size> bytes{};

    quint8 code() const { return bytes[0]; }
    quint8 length() const { return bytes[5]; }
    // Clears the frame and sets its code, address and length byte.
    void setCommand(quint8 code, quint32 address, quint8 length);
    // Copies `data` into the data bytes; false (frame unchanged) when it does not fit.
    bool setData(const QByteArray& data);
    void storeChecksum();
    // Report `index` (0-6): report number 0 and frame bytes 16*index to 16*index+15.
    QByteArray report(int index) const;
};
