#pragma once

#include <QDateTime>

// Every "now" and "today" of the program comes from a Clock, so that tests can
// run on 31 December, on 1 January and across midnight.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that shows a time set by its owner.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime time) : time_(std::move(time)) {}
    QDateTime now() const override { return time_; }
    void set(const QDateTime& time) { time_ = time; }

private:
    QDateTime time_;
};

// The clock the program reads; the system clock unless a test installed another.
const Clock& appClock();
// Installs `clock` (not owned) as the program's clock; nullptr restores the system clock.
void setAppClock(const Clock* clock);
