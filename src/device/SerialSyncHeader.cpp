/*
 * Slides bytes through a five-byte window until they satisfy the header's sums.
 */
#include "SerialSyncHeader.h"

#include <algorithm>

bool SerialSyncHeader::holds(const Window& window) {
    // The sums are int and do not wrap: 1, 4, 2, 3, 10 is a header; 129, 0, 129, 0, 2 is not.
    const int first = window[0] + window[1];
    const int second = window[2] + window[3];
    return first == second && window[4] == first + second && window[4] != 0;
}

bool SerialSyncHeader::shift(quint8 byte) {
    std::shift_left(window_.begin(), window_.end(), 1);
    window_.back() = byte;
    if (filled_ < int(window_.size()))
        ++filled_;
    return filled_ == int(window_.size()) && holds(window_);
}

void SerialSyncHeader::reset() {
    window_.fill(0);
    filled_ = 0;
}
