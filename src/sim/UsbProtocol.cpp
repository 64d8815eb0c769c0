/*
 * Runs the handshake, gathers reports into command frames and turns the model's answers into
 * packets. receive dispatches on state_, which moves from opening to response to accepted. Invalid
 * input gets an empty reply, and faults_ can alter, suppress or extend what is sent.
 */
#include "sim/UsbProtocol.h"

#include "device/FirmwareConstants.h"

namespace {

template <size_t N> QByteArray bytesOf(const std::array<std::uint8_t, N>& array) {
    return QByteArray(reinterpret_cast<const char*>(array.data()), qsizetype(N));
}

QByteArray packet(const QByteArray& bytes) {
    return bytes.left(UsbProtocol::PacketSize).leftJustified(UsbProtocol::PacketSize, '\0');
}

} // namespace

UsbProtocol::UsbProtocol(FirmwareModel& model, const SimFaults& faults, quint32 seed)
    : model_(model), faults_(faults), random_(seed) {}

void UsbProtocol::plugIn() {
    state_ = State::WaitingForOpening;
    frame_.clear();
}

// All sums wrap at 256, and the addition comes before the XOR. Byte 7 of the challenge feeds the
// mix for every byte, so the challenge must hold at least PacketSize bytes.
QByteArray UsbProtocol::response(const QByteArray& challenge) {
    QByteArray out(PacketSize, '\0');
    const quint8 mix = quint8(quint8(challenge.at(7)) + Firmware::UsbB);
    for (int i = 0; i < PacketSize; ++i)
        out[i] = char(quint8(quint8(challenge.at(i)) + Firmware::UsbA) ^ mix);
    return out;
}

// Challenges and extra packets draw from the same generator, so the seed and the order of calls
// decide the bytes.
QByteArray UsbProtocol::randomBytes(int count) {
    QByteArray bytes(count, '\0');
    for (char& byte : bytes)
        byte = char(random_() & 0xFF);
    return bytes;
}

UsbReply UsbProtocol::receive(const QByteArray& report) {
    if (report.size() != ReportSize || report.at(0) != 0)
        return {};
    const QByteArray data = report.mid(1);
    // Checked before the state, so these 16 bytes restart the handshake even in the middle of a
    // frame.
    if (data == bytesOf(Firmware::UsbOpen))
        return challenge();
    switch (state_) {
    case State::WaitingForOpening:
        return {};
    case State::WaitingForResponse:
        return checkResponse(data);
    case State::Accepted:
        break;
    }
    if (data == bytesOf(Firmware::UsbResync)) {
        frame_.clear();
        return {};
    }
    frame_ += data;
    if (frame_.size() < FrameSize)
        return {};
    UsbReply reply = runFrame();
    // Cleared whether or not the frame was answered, so a rejected frame cannot shift the start of
    // the next one.
    frame_.clear();
    return reply;
}

UsbReply UsbProtocol::challenge() {
    const QByteArray challenge = randomBytes(PacketSize);
    expectedResponse_ = response(challenge);
    state_ = State::WaitingForResponse;
    frame_.clear();
    return {{challenge}, false};
}

UsbReply UsbProtocol::checkResponse(const QByteArray& response) {
    if (response != expectedResponse_) {
        // A retry needs a new opening and so gets a new challenge.
        state_ = State::WaitingForOpening;
        return {};
    }
    state_ = State::Accepted;
    const QByteArray text = faults_.faults().acceptText.value_or(bytesOf(Firmware::UsbAccept));
    return {{packet(text)}, faults_.unplugNow(false)};
}

UsbReply UsbProtocol::runFrame() {
    quint8 sum = 0;
    for (int i = 0; i < FrameSize - 1; ++i)
        sum = quint8(sum + quint8(frame_.at(i)));
    // The last byte must equal the sum of the 111 before it, modulo 256; hearExchange is asked
    // only when it does.
    if (sum != quint8(frame_.at(FrameSize - 1)) || !faults_.hearExchange())
        return {};
    const quint8 code = quint8(frame_.at(0));
    quint32 address = 0;
    // The address is little-endian in bytes 1 to 4: 78 56 34 12 becomes 0x12345678.
    for (int i = 4; i >= 1; --i)
        address = (address << 8) | quint8(frame_.at(i));
    const quint8 length = quint8(frame_.at(5));
    const ProbeAnswer answer = model_.execute(code, address, length, frame_.mid(6, DataAreaSize));
    if (answer.kind == ProbeAnswer::Kind::None)
        return {};
    UsbReply reply{answerPackets(answer), false};
    for (int i = 0; i < faults_.faults().extraPackets; ++i)
        reply.packets.append(randomBytes(PacketSize));
    reply.unplug = faults_.unplugNow(true);
    return reply;
}

QList<QByteArray> UsbProtocol::answerPackets(const ProbeAnswer& answer) {
    if (answer.kind == ProbeAnswer::Kind::Acknowledgement) {
        const QByteArray ok = QByteArrayLiteral("Komut OK");
        return {packet(faults_.faults().wrongAcknowledgement ? FaultInjector::spoiled(ok) : ok)};
    }
    quint8 sum = 0;
    for (const char byte : answer.data)
        sum = quint8(sum + quint8(byte));
    if (faults_.spoilChecksum())
        ++sum;
    // The sum counts as one more byte: 16 data bytes make 17, so a second packet carries the sum
    // and 15 zeros. Empty data still gives one packet.
    const QByteArray bytes = answer.data + char(sum);
    QList<QByteArray> packets;
    for (qsizetype at = 0; at < bytes.size(); at += PacketSize)
        packets.append(packet(bytes.mid(at)));
    return packets;
}
