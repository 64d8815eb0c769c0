/*
 * Turns received bytes into answers one at a time, keeping its state between calls, so a wake-up
 * or a frame may be split anywhere across calls to receive(). receiveByte() either looks for the
 * wake-up and the start marker or collects a frame; a full frame goes to runFrame(), which checks
 * it and passes the command to the model, and answer() has the result encoded. The clock is the
 * caller's: time is seen to pass only when a byte arrives.
 */
#include "sim/SerialProtocol.h"

#include "sim/SerialScrambler.h"

namespace {

const QByteArray FrameStart = QByteArrayLiteral("typl");
const QByteArray FrameEnd = QByteArrayLiteral("dprt");
constexpr quint8 WakeByte = 0xFF;

} // namespace

SerialProtocol::SerialProtocol(FirmwareModel& model, const SimFaults& faults, int sleepAfterMs,
                               quint32 seed)
    : model_(model), faults_(faults), builder_(faults, seed), sleepAfterMs_(sleepAfterMs) {}

QByteArray SerialProtocol::receive(const QByteArray& bytes, qint64 nowMs) {
    QByteArray out;
    for (const char byte : bytes)
        out += receiveByte(quint8(byte), nowMs);
    return out;
}

QByteArray SerialProtocol::receiveByte(quint8 raw, qint64 nowMs) {
    // Tested on arrival of a byte, so awake() stays true after the idle time until the next byte
    // comes. A gap of exactly sleepAfterMs_ still counts as awake.
    if (awake_ && sleepAfterMs_ > 0 && nowMs - lastActivityMs_ > sleepAfterMs_)
        awake_ = false;
    const quint8 byte = SerialScrambler::descramble(raw);
    if (inFrame_) {
        frame_.append(char(byte));
        // 37 frame bytes and 4 trailer bytes: the 41st completes it. Until then raw 0xFF bytes are
        // frame content and cannot wake the probe.
        if (frame_.size() < FrameSize + FrameEnd.size())
            return {};
        inFrame_ = false;
        return runFrame(nowMs);
    }
    if (raw == WakeByte && previousWasWakeByte_) {
        // Each pair is used up, so a third 0xFF starts a new pair.
        previousWasWakeByte_ = false;
        return wakeUp(nowMs);
    }
    previousWasWakeByte_ = raw == WakeByte;
    // A sliding window of four bytes finds the marker after any leading bytes, as in "tytypl".
    start_ = (start_ + char(byte)).right(FrameStart.size());
    if (awake_ && start_ == FrameStart) {
        start_.clear();
        frame_.clear();
        inFrame_ = true;
    }
    return {};
}

QByteArray SerialProtocol::wakeUp(qint64 nowMs) {
    start_.clear();
    if (faults_.faults().silentWakeup)
        return {};
    awake_ = true;
    lastActivityMs_ = nowMs;
    return SerialAnswerBuilder::ready();
}

QByteArray SerialProtocol::runFrame(qint64 nowMs) {
    quint8 sum = 0;
    for (int i = 0; i < FrameSize - 1; ++i)
        sum = quint8(sum + quint8(frame_.at(i)));
    if (frame_.mid(FrameSize) != FrameEnd || sum != quint8(frame_.at(FrameSize - 1)))
        return {};
    // Asked only after the checks, so a broken frame never reaches the fault injector. An exchange
    // it refuses does not restart the idle time either.
    if (!faults_.hearExchange())
        return {};
    lastActivityMs_ = nowMs;
    const quint8 code = quint8(frame_.at(0));
    // Low byte first: 0x34, 0x12 give 0x1234.
    const quint32 address = quint8(frame_.at(1)) | (quint32(quint8(frame_.at(2))) << 8);
    const quint8 length = quint8(frame_.at(3));
    return answer(model_.execute(code, address, length, frame_.mid(4, DataAreaSize)));
}

QByteArray SerialProtocol::answer(const ProbeAnswer& answer) {
    switch (answer.kind) {
    case ProbeAnswer::Kind::Data:
        return builder_.data(answer.data, faults_.spoilChecksum());
    case ProbeAnswer::Kind::Acknowledgement:
        return builder_.acknowledgement();
    case ProbeAnswer::Kind::None:
        break;
    }
    return {};
}
