#pragma once

#include <QByteArray>
#include <array>

// The serial probe's 37-byte command frame: code (byte 0), 16-bit address
// little-endian (1-2), length (3), 32 data bytes (4-35) and the 8-bit sum of
// bytes 0-35 (36). A data answer of n bytes comes back into bytes 4 to 4+n-1 and
// its checksum byte into byte 36.
struct SerialFrame {
    static constexpr int Size = 37;
    static constexpr int DataOffset = 4;
    static constexpr int DataCapacity = 32; // bytes 4-35
    static constexpr int ChecksumOffset = 36;

    std::array<quint8, Size> bytes{};

    quint8 code() const { return bytes[0]; }
    quint16 address() const { return quint16(bytes[1] | (bytes[2] << 8)); }
    quint8 length() const { return bytes[3]; }
    // Clears the frame and sets its code, address and length byte.
    void setCommand(quint8 code, quint16 address, quint8 length);
    // Copies `data` into the data bytes; false (frame unchanged) when it does not fit.
    bool setData(const QByteArray& data);
    // The 8-bit sum of bytes 0-35.
    quint8 sum() const;
    void storeChecksum() { bytes[ChecksumOffset] = sum(); }
    // The first `length` data bytes (at most the 32 there are).
    QByteArray data(int length) const;
};
