#pragma once

#include "device/FirmwareConstants.h"

#include <QByteArray>
#include <QtGlobal>

// The host's side of the serial line as the tests speak it, written here on its
// own rather than borrowed from the simulator, so that both would have to be
// wrong in the same way for a test to pass.
namespace SerialLine {

inline QByteArray scramble(const QByteArray& plain) {
    QByteArray out;
    for (const char c : plain)
        out.append(char(((quint8(c) ^ Firmware::SerialM) - Firmware::SerialK) & 0xFF));
    return out;
}

inline QByteArray descramble(const QByteArray& line) {
    QByteArray out;
    for (const char c : line)
        out.append(char(((quint8(c) + Firmware::SerialK) & 0xFF) ^ Firmware::SerialM));
    return out;
}

inline QByteArray wakeUp() {
    return QByteArray(2, char(0xFF));
}

inline QByteArray ready() {
    return QByteArray(reinterpret_cast<const char*>(Firmware::SerialReady.data()), 3);
}

// "typl", the 37-byte frame with its checksum, "dprt", scrambled.
inline QByteArray command(quint8 code, quint16 address, quint8 length,
                          const QByteArray& data = {}) {
    QByteArray frame(37, '\0');
    frame[0] = char(code);
    frame[1] = char(address & 0xFF);
    frame[2] = char(address >> 8);
    frame[3] = char(length);
    for (int i = 0; i < data.size() && i < 32; ++i)
        frame[4 + i] = data.at(i);
    quint8 sum = 0;
    for (int i = 0; i < 36; ++i)
        sum = quint8(sum + quint8(frame.at(i)));
    frame[36] = char(sum);
    return scramble(QByteArrayLiteral("typl") + frame + QByteArrayLiteral("dprt"));
}

inline bool isHeader(const QByteArray& plain, qsizetype at) {
    if (at < 0 || at + 5 > plain.size())
        return false;
    const auto b = [&](int i) { return int(quint8(plain.at(at + i))); };
    return b(0) + b(1) == b(2) + b(3) && b(4) == b(0) + b(1) + b(2) + b(3) && b(4) != 0;
}

// Where the first valid header of a descrambled answer begins, or -1.
inline qsizetype headerAt(const QByteArray& plain) {
    for (qsizetype at = 0; at + 5 <= plain.size(); ++at) {
        if (isHeader(plain, at))
            return at;
    }
    return -1;
}

inline quint8 sum(const QByteArray& bytes) {
    quint8 total = 0;
    for (const char c : bytes)
        total = quint8(total + quint8(c));
    return total;
}

} // namespace SerialLine
