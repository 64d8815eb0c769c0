/*
 * Judges the packets queued for a USB command by the kind of answer expected. While their number
 * differs from the expected one, the queue is left untouched and the caller gets Waiting; once it
 * fits, the packets are consumed, whether the answer proves Complete or Wrong.
 */
#include "UsbAnswerAssembler.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

constexpr char Acknowledgement[] = "Komut OK";

} // namespace

UsbAnswerAssembler::State UsbAnswerAssembler::take(UsbPacketQueue& queue, ProbeCommand::Answer kind,
                                                   int length, UsbFrame& frame) {
    switch (kind) {
    case ProbeCommand::Answer::Acknowledgement:
        return takeAcknowledgement(queue);
    case ProbeCommand::Answer::Data:
        return takeData(queue, length, frame);
    case ProbeCommand::Answer::Unknown:
        break;
    }
    return State::Wrong;
}

UsbAnswerAssembler::State UsbAnswerAssembler::takeAcknowledgement(UsbPacketQueue& queue) {
    if (queue.size() != 1)
        return State::Waiting;
    const _USBConstPaket packet = queue.takeFirst();
    // Compares the eight characters without the terminating zero; the rest of the packet is
    // ignored.
    return std::memcmp(packet.data(), Acknowledgement, 8) == 0 ? State::Complete : State::Wrong;
}

UsbAnswerAssembler::State UsbAnswerAssembler::takeData(UsbPacketQueue& queue, int length,
                                                       UsbFrame& frame) {
    if (length < 0)
        return State::Wrong;
    // The checksum can cost a packet of its own: 32 data bytes need 3 packets, not 2.
    const int expected = packetsFor(length);
    if (queue.size() != expected)
        return State::Waiting;
    int position = UsbFrame::DataOffset;
    for (int index = 0; index < expected; ++index) {
        const _USBConstPaket packet = queue.takeFirst();
        // A seventh 16-byte packet starts at frame byte 102, where only 10 bytes are left.
        const int room = std::min<int>(int(packet.size()), UsbFrame::Size - position);
        std::copy_n(packet.begin(), std::max(room, 0), frame.bytes.begin() + position);
        position += std::max(room, 0);
    }
    const int checksumAt = UsbFrame::DataOffset + length;
    // Must precede the checksum read: length 106 would put it at byte 112, past the array.
    if (checksumAt > UsbFrame::ChecksumOffset)
        return State::Wrong;
    const auto first = frame.bytes.begin() + UsbFrame::DataOffset;
    const quint8 sum = quint8(std::accumulate(first, first + length, 0u));
    return sum == frame.bytes[checksumAt] ? State::Complete : State::Wrong;
}
