#pragma once

#include "device/FirmwareConstants.h"

#include <QByteArray>
#include <QtGlobal>

// The serial line's byte scrambling, the same in both directions: a byte b goes
// on the line as ((b XOR M) - K) mod 256 and comes off it as ((s + K) mod 256)
// XOR M.
class SerialScrambler {
public:
    static quint8 scramble(quint8 byte) {
        return quint8(quint8(byte ^ Firmware::SerialM) - Firmware::SerialK);
    }
    static quint8 descramble(quint8 byte) {
        return quint8(quint8(byte + Firmware::SerialK) ^ Firmware::SerialM);
    }
    static QByteArray scramble(const QByteArray& bytes) {
        QByteArray out(bytes.size(), '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out[i] = char(scramble(quint8(bytes.at(i))));
        return out;
    }
};
