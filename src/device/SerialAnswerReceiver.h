#pragma once

#include "SerialFrame.h"
#include "SerialSyncHeader.h"

// Takes the descrambled bytes of one answer of the serial probe, one at a time
// and in order: noise until the sync header, then - for a data command of n
// bytes - n data bytes into the frame from byte 4 on with their 8-bit sum, and
// the checksum byte into frame byte 36. An acknowledgement (n = 0) is the header
// alone. Once the answer is complete or its checksum is wrong, later bytes are
// not taken.
//
// Data bytes that would lie beyond the frame's 32 data bytes (a length byte above
// 32, which no command uses) are summed but not stored, so no answer can write
// past the frame.
class SerialAnswerReceiver {
public:
    enum class State { Waiting, Complete, ChecksumMismatch };

    SerialAnswerReceiver(SerialFrame& frame, int length);

    State take(quint8 byte);
    State state() const { return state_; }
    bool headerSeen() const { return headerSeen_; }

private:
    void takeBodyByte(quint8 byte);

    SerialFrame& frame_;
    int length_;
    SerialSyncHeader header_;
    bool headerSeen_ = false;
    int bodyBytes_ = 0;
    quint8 sum_ = 0;
    State state_ = State::Waiting;
};
