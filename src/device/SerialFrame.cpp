/*
 * Fills the serial command frame and reads answer bytes back out of it; setCommand has to run
 * before setData, because it zeroes the data bytes too.
 */
#include "SerialFrame.h"

#include <algorithm>
#include <numeric>

void SerialFrame::setCommand(quint8 code, quint16 address, quint8 length) {
    bytes.fill(0);
    bytes[0] = code;
    bytes[1] = quint8(address & 0xFF);
    bytes[2] = quint8(address >> 8);
    bytes[3] = length;
}

bool SerialFrame::setData(const QByteArray& data) {
    if (data.size() > DataCapacity)
        return false;
    std::copy(data.cbegin(), data.cend(), bytes.begin() + DataOffset);
    return true;
}

quint8 SerialFrame::sum() const {
    // The unsigned total is cut to its low 8 bits, so bytes adding up to 300 give 44.
    return quint8(std::accumulate(bytes.cbegin(), bytes.cbegin() + ChecksumOffset, 0u));
}

QByteArray SerialFrame::data(int length) const {
    const int size = std::clamp(length, 0, DataCapacity);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()) + DataOffset, size);
}
