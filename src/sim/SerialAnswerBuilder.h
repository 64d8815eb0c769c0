#pragma once

#include "sim/SimScenario.h"

#include <QByteArray>

#include <random>

// The bytes a serial probe puts on the line, scrambled: the ready sequence, and
// answers made of a sync header h0..h4 (h0 + h1 = h2 + h3, h4 their sum, not 0),
// the data bytes and their 8-bit sum. Headers vary from answer to answer, and
// any noise asked for goes before the header.
//
// The receiver takes the first five bytes that obey the header rule, whatever
// came before (a window still holding zeros, noise). So random noise and the
// header are drawn again until no earlier five bytes obey it; noise given byte
// by byte is sent as given, after the random noise.
class SerialAnswerBuilder {
public:
    SerialAnswerBuilder(const SimFaults& faults, quint32 seed);

    static QByteArray ready();
    QByteArray acknowledgement();
    QByteArray data(const QByteArray& data, bool wrongChecksum);

    // The header rule on five descrambled bytes.
    static bool isSyncHeader(const QByteArray& bytes, qsizetype at);

private:
    // Noise and header, descrambled.
    QByteArray preamble();
    QByteArray randomHeader();
    QByteArray randomBytes(int count);

    QByteArray noise_;
    int noiseBytes_;
    std::mt19937 random_;
};
