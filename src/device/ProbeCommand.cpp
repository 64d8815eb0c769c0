/*
 * Sorts command codes by the kind of reply they get, with unlisted codes falling through to
 * Unknown.
 */
#include "ProbeCommand.h"

ProbeCommand::Answer ProbeCommand::answerOf(quint8 code) {
    switch (code) {
    case ReadClock:
    case ReadDataMemory:
    case ReadEeprom:
    case ReadVersion:
        return Answer::Data;
    case WriteDataMemory:
    case WriteEeprom:
    case SetClock:
        return Answer::Acknowledgement;
    default:
        return Answer::Unknown;
    }
}
