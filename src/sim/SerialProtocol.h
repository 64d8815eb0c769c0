#pragma once

#include "sim/FaultInjector.h"
#include "sim/FirmwareModel.h"
#include "sim/SerialAnswerBuilder.h"

#include <QByteArray>

// The serial probe's side of the line, without the line: raw bytes from the
// host go in, the bytes the probe sends back come out.
//
// The probe sleeps until it hears the wake-up (0xFF 0xFF as they are) and
// answers it with the ready sequence. Awake, it waits for "typl", takes the
// 37-byte frame and "dprt" (all scrambled), and runs a frame whose trailer and
// checksum are right. After `sleepAfterMs` without a wake-up or an answered
// command it sleeps again (0: never). Broken frames, frames heard asleep and
// unknown codes get no answer.
class SerialProtocol {
public:
    static constexpr int FrameSize = 37;
    static constexpr int DataAreaSize = 32;
    static constexpr int DefaultSleepAfterMs = 10000;

    SerialProtocol(FirmwareModel& model, const SimFaults& faults, int sleepAfterMs, quint32 seed);

    // `bytes` arrived at `nowMs` (any monotonic milliseconds).
    QByteArray receive(const QByteArray& bytes, qint64 nowMs);
    bool awake() const { return awake_; }

private:
    QByteArray receiveByte(quint8 raw, qint64 nowMs);
    QByteArray wakeUp(qint64 nowMs);
    QByteArray runFrame(qint64 nowMs);
    QByteArray answer(const ProbeAnswer& answer);

    FirmwareModel& model_;
    FaultInjector faults_;
    SerialAnswerBuilder builder_;
    int sleepAfterMs_;
    bool awake_ = false;
    qint64 lastActivityMs_ = 0;
    bool previousWasWakeByte_ = false;
    QByteArray start_; // the last four bytes, descrambled, while looking for "typl"
    QByteArray frame_; // frame and trailer, descrambled, once "typl" was seen
    bool inFrame_ = false;
};
