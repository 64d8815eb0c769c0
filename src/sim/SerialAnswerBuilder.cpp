/*
 * Composes answers in the clear and scrambles them as the last step, so header and checksum rules
 * are applied to descrambled bytes. An answer starts with preamble(), which joins noise and a
 * header; data() appends the payload and its sum, while acknowledgement() sends the preamble
 * alone. The random draws share one generator seeded at construction, so the same seed and the
 * same order of calls give the same bytes.
 */
#include "sim/SerialAnswerBuilder.h"

#include "device/FirmwareConstants.h"
#include "sim/SerialScrambler.h"

namespace {

// Attempts at drawing noise and header before the last draw is taken as it is.
constexpr int DrawAttempts = 1000;
// What an untouched five-byte window may hold before the first byte arrives.
constexpr int WindowHistory = 4;

quint8 checksum(const QByteArray& bytes) {
    quint8 sum = 0;
    for (const char byte : bytes)
        sum = quint8(sum + quint8(byte));
    return sum;
}

} // namespace

SerialAnswerBuilder::SerialAnswerBuilder(const SimFaults& faults, quint32 seed)
    : noise_(faults.noise), noiseBytes_(faults.noiseBytes), random_(seed) {}

bool SerialAnswerBuilder::isSyncHeader(const QByteArray& bytes, qsizetype at) {
    if (at < 0 || at + 5 > bytes.size())
        return false;
    const int h0 = quint8(bytes.at(at)), h1 = quint8(bytes.at(at + 1));
    const int h2 = quint8(bytes.at(at + 2)), h3 = quint8(bytes.at(at + 3));
    const int h4 = quint8(bytes.at(at + 4));
    // The sums are ints and do not wrap at 256. Without the last test five zero bytes would pass,
    // since 0 + 0 = 0 + 0.
    return h0 + h1 == h2 + h3 && h4 == h0 + h1 + h2 + h3 && h4 != 0;
}

QByteArray SerialAnswerBuilder::ready() {
    QByteArray bytes;
    for (const std::uint8_t byte : Firmware::SerialReady)
        bytes.append(char(byte));
    return SerialScrambler::scramble(bytes);
}

QByteArray SerialAnswerBuilder::randomHeader() {
    // h4 = 2 (h0 + h1) must stay below 256 and above 0.
    const int half = 1 + int(random_() % 127);
    // For half = 50, h0 = 20 and h2 = 35 the header is 20, 30, 35, 15, 100.
    const int h0 = int(random_() % quint32(half + 1));
    const int h2 = int(random_() % quint32(half + 1));
    QByteArray header;
    for (const int part : {h0, half - h0, h2, half - h2, 2 * half})
        header.append(char(part));
    return header;
}

QByteArray SerialAnswerBuilder::randomBytes(int count) {
    QByteArray bytes(count, '\0');
    for (char& byte : bytes)
        byte = char(random_() & 0xFF);
    return bytes;
}

QByteArray SerialAnswerBuilder::preamble() {
    QByteArray line;
    for (int attempt = 0; attempt < DrawAttempts; ++attempt) {
        const QByteArray random = randomBytes(noiseBytes_);
        // The leading zeros stand for the receiver's empty window and are cut off before sending.
        // They matter even without noise: for the header 10, 10, 0, 20, 40 the window 0, 10, 10,
        // 0, 20 obeys the rule one byte early, so that header is drawn again.
        line = QByteArray(WindowHistory, '\0') + random + noise_ + randomHeader();
        // Windows that lie in the given noise are what the scenario asked for.
        const qsizetype checkedEnd =
            noise_.isEmpty() ? line.size() - 5 : WindowHistory + random.size() - 4;
        bool early = false;
        for (qsizetype at = 0; at < checkedEnd && !early; ++at)
            early = isSyncHeader(line, at);
        if (!early)
            break;
    }
    return line.mid(WindowHistory);
}

QByteArray SerialAnswerBuilder::acknowledgement() {
    return SerialScrambler::scramble(preamble());
}

QByteArray SerialAnswerBuilder::data(const QByteArray& data, bool wrongChecksum) {
    // Adding 1 modulo 256 changes any sum, even 255, which becomes 0.
    const quint8 sum = quint8(checksum(data) + (wrongChecksum ? 1 : 0));
    return SerialScrambler::scramble(preamble() + data + char(sum));
}
