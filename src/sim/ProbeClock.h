#pragma once

#include "device/ProbeExchange.h"

#include <QByteArray>
#include <QDateTime>

#include <optional>

// The probe's real-time clock. It runs alongside the host's clock (appClock(),
// so tests can move it) from whatever time it was given, or stands still when
// told to. Bytes that name no moment are kept as they are and read back
// unchanged, as a clock chip does with registers it cannot count from.
class ProbeClock {
public:
    explicit ProbeClock(ProbeKind kind);

    // From `time` on, running or standing still.
    void start(const QDateTime& time, bool running);
    // The six clock bytes now.
    QByteArray read() const;
    // SetClock: the six bytes the host sent.
    void set(const QByteArray& bytes);

private:
    QDateTime now() const;

    ProbeKind kind_;
    bool running_ = true;
    qint64 offsetMs_ = 0;           // running: probe time minus host time
    QDateTime stoppedAt_;           // standing still
    std::optional<QByteArray> raw_; // bytes that name no moment
};
