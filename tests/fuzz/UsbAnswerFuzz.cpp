// The packets of a USB answer come from the device: whatever they hold and however
// many arrive, turning them into an answer must neither crash nor write outside
// the frame, must leave the frame's head alone, and may only report a complete
// data answer whose checksum matches.
//
// Input: the command code, the length byte, then the packets, 16 bytes each (the
// last one may be short).
#include "device/ProbeCommand.h"
#include "device/UsbAnswerAssembler.h"

#include <cstdlib>
#include <numeric>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const quint8 code = data[0];
    const int length = data[1];
    const ProbeCommand::Answer kind = ProbeCommand::answerOf(code);
    UsbFrame frame;
    frame.setCommand(code, 0x04030201, quint8(length));
    const UsbFrame before = frame;
    UsbPacketQueue queue;
    for (std::size_t at = 2; at < size; at += 16) {
        const std::size_t count = std::min<std::size_t>(16, size - at);
        queue.append(QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(count)));
        if (queue.size() > UsbPacketQueue::Capacity)
            std::abort();
        const UsbAnswerAssembler::State state =
            UsbAnswerAssembler::take(queue, kind, length, frame);
        if (!std::equal(frame.bytes.begin(), frame.bytes.begin() + UsbFrame::DataOffset,
                        before.bytes.begin()))
            std::abort();
        if (state == UsbAnswerAssembler::State::Complete && kind == ProbeCommand::Answer::Data) {
            const int checksumAt = UsbFrame::DataOffset + length;
            if (checksumAt > UsbFrame::ChecksumOffset)
                std::abort();
            const auto first = frame.bytes.begin() + UsbFrame::DataOffset;
            if (quint8(std::accumulate(first, first + length, 0u)) != frame.bytes[checksumAt])
                std::abort();
        }
    }
    return 0;
}
