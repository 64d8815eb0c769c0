#pragma once

#include <QByteArray>
#include <array>
#include <deque>

// The 16 data bytes of one input report of the probe.
using _USBConstPaket = std::array<quint8, 16>;

// The packets the probe sent, first in first out. The link empties it before
// every command and takes the answer packets from its front. It holds at most
// Capacity packets, as many as the device side buffers: a device that keeps
// sending while nobody listens cannot make it grow without end, and a burst of
// answer packets is not lost while the window is busy.
class UsbPacketQueue {
public:
    static constexpr int Capacity = 128;

    // Appends the first 16 bytes of `data` (zero-filled when shorter); dropped
    // when the queue is full.
    void append(const QByteArray& data);
    // The oldest packet, removed; the queue must not be empty.
    _USBConstPaket takeFirst();
    int size() const { return int(packets_.size()); }
    bool isEmpty() const { return packets_.empty(); }
    void clear() { packets_.clear(); }

private:
    std::deque<_USBConstPaket> packets_;
};
