// The serial probe's answers arrive as a scrambled byte stream in which noise,
// cut-off answers and garbled checksums are ordinary. Whatever the line carries,
// taking it must neither crash nor write outside the frame's answer bytes, and a
// complete data answer must carry the checksum of the bytes it stored.
// Input: the first byte is the expected answer length, the rest the line.
#include "device/SerialAnswerReceiver.h"
#include "device/SerialScrambler.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const int length = data[0];
    SerialFrame frame;
    frame.bytes.fill(0xEE);
    SerialAnswerReceiver receiver(frame, length);
    for (std::size_t i = 1; i < size; ++i)
        receiver.take(SerialScrambler::descramble(data[i]));

    // The frame's command bytes are never written, nor data bytes beyond n.
    for (int i = 0; i < SerialFrame::DataOffset; ++i) {
        if (frame.bytes[i] != 0xEE)
            std::abort();
    }
    for (int i = SerialFrame::DataOffset + length; i < SerialFrame::ChecksumOffset; ++i) {
        if (frame.bytes[i] != 0xEE)
            std::abort();
    }
    if (receiver.state() == SerialAnswerReceiver::State::Complete && length > 0 &&
        length <= SerialFrame::DataCapacity) {
        quint8 sum = 0;
        for (int i = 0; i < length; ++i)
            sum = quint8(sum + frame.bytes[SerialFrame::DataOffset + i]);
        if (sum != frame.bytes[SerialFrame::ChecksumOffset])
            std::abort();
    }
    if (receiver.state() != SerialAnswerReceiver::State::Waiting && !receiver.headerSeen())
        std::abort();
    return 0;
}
