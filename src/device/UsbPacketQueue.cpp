/*
 * Copies incoming reports into fixed 16-byte packets and hands them out oldest first.
 */
#include "UsbPacketQueue.h"

#include <algorithm>

void UsbPacketQueue::append(const QByteArray& data) {
    // A full queue drops the newcomer, so packets already waiting keep their order.
    if (size() >= Capacity)
        return;
    _USBConstPaket packet{};
    std::copy_n(data.begin(), std::min<qsizetype>(data.size(), qsizetype(packet.size())),
                packet.begin());
    packets_.push_back(packet);
}

_USBConstPaket UsbPacketQueue::takeFirst() {
    const _USBConstPaket packet = packets_.front();
    packets_.pop_front();
    return packet;
}
