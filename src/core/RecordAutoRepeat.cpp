/*
 * One repeating timer serves both delays: press() starts it with FirstDelay and tick() shortens it
 * to RepeatInterval, so moves come at about 0, 500, 550 and 600 ms.
 */
#include "RecordAutoRepeat.h"

RecordAutoRepeat::RecordAutoRepeat(QObject* parent) : QObject(parent) {
    timer_.setObjectName(QStringLiteral("Timer1"));
    connect(&timer_, &QTimer::timeout, this, &RecordAutoRepeat::tick);
}

void RecordAutoRepeat::press(Move move, AtEnd atEnd) {
    timer_.stop();
    move_ = std::move(move);
    atEnd_ = std::move(atEnd);
    if (!move_)
        return;
    move_();
    // Already at the beginning or end: a repeat would only move in place.
    if (atEnd_ && atEnd_())
        return;
    timer_.start(FirstDelay);
}

void RecordAutoRepeat::release() {
    timer_.stop();
}

void RecordAutoRepeat::tick() {
    if (!move_) {
        timer_.stop();
        return;
    }
    timer_.setInterval(RepeatInterval);
    move_();
    // A missing end test counts as the end here, so such a run stops after its first tick.
    if (!atEnd_ || atEnd_())
        timer_.stop();
}
