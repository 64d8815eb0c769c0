#pragma once

#include <QtGlobal>

// The serial probe's line scrambling: every byte on the line except the two
// wake-up bytes is sent as ((b XOR M) - K) mod 256 and read back as
// ((s + K) mod 256) XOR M, with the firmware's constants M and K.
class SerialScrambler {
public:
    static quint8 scramble(quint8 plain);
    static quint8 descramble(quint8 scrambled);
};
