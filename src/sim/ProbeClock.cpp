/*
 * Running time is held as an offset from the host's clock, so nothing has to tick here: a probe
 * set five minutes ahead stays five minutes ahead.
 */
#include "sim/ProbeClock.h"

#include "core/Clock.h"
#include "sim/ProbeDateCodec.h"

ProbeClock::ProbeClock(ProbeKind kind) : kind_(kind) {}

void ProbeClock::start(const QDateTime& time, bool running) {
    raw_.reset();
    running_ = running;
    offsetMs_ = appClock().now().msecsTo(time);
    stoppedAt_ = time;
}

QDateTime ProbeClock::now() const {
    return running_ ? appClock().now().addMSecs(offsetMs_) : stoppedAt_;
}

QByteArray ProbeClock::read() const {
    return raw_ ? *raw_ : ProbeDateCodec::encode(kind_, now());
}

void ProbeClock::set(const QByteArray& bytes) {
    const QDateTime time = ProbeDateCodec::decode(kind_, bytes);
    if (!time.isValid()) {
        // The offset and the running flag stay as they were; the next start() drops these bytes.
        raw_ = bytes.left(6).leftJustified(6, '\0');
        return;
    }
    start(time, running_);
}
