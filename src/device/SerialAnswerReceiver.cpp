/*
 * Sorts an answer's bytes by position as take() is called: header first, then the counted data,
 * then the checksum that decides the final state.
 */
#include "SerialAnswerReceiver.h"

SerialAnswerReceiver::SerialAnswerReceiver(SerialFrame& frame, int length)
    : frame_(frame), length_(length < 0 ? 0 : length) {}

SerialAnswerReceiver::State SerialAnswerReceiver::take(quint8 byte) {
    if (state_ != State::Waiting)
        return state_;
    if (!headerSeen_) {
        headerSeen_ = header_.shift(byte);
        if (headerSeen_ && length_ == 0)
            state_ = State::Complete;
        return state_;
    }
    takeBodyByte(byte);
    return state_;
}

void SerialAnswerReceiver::takeBodyByte(quint8 byte) {
    if (bodyBytes_ == length_) {
        frame_.bytes[SerialFrame::ChecksumOffset] = byte;
        state_ = byte == sum_ ? State::Complete : State::ChecksumMismatch;
        return;
    }
    if (bodyBytes_ < SerialFrame::DataCapacity)
        frame_.bytes[SerialFrame::DataOffset + bodyBytes_] = byte;
    // Done for unstored bytes too, since the checksum follows them and covers them; the sum wraps,
    // 200 + 100 giving 44.
    sum_ = quint8(sum_ + byte);
    ++bodyBytes_;
}
