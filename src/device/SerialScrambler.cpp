/*
 * Scrambles and restores single line bytes; descramble() undoes scramble()'s two steps in reverse
 * order, modulo 256.
 */
#include "SerialScrambler.h"

#include "device/FirmwareConstants.h"

quint8 SerialScrambler::scramble(quint8 plain) {
    return quint8((plain ^ Firmware::SerialM) - Firmware::SerialK);
}

quint8 SerialScrambler::descramble(quint8 scrambled) {
    return quint8(quint8(scrambled + Firmware::SerialK) ^ Firmware::SerialM);
}
