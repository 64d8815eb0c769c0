#pragma once

#include <QtGlobal>

#include <poll.h>
#include <time.h>
#include <vector>

// A line of the simulator (the serial pseudo-terminal, the USB socket) as the
// run loop drives it: the descriptors to wait on, what to do when they are
// ready, how long it may wait at most, and whether it is done.
class SimFront {
public:
    virtual ~SimFront() = default;

    virtual std::vector<pollfd> pollSet() const = 0;
    // `ready` is the set pollSet gave, with revents filled in (or all zero when
    // the wait ran out).
    virtual void handle(const std::vector<pollfd>& ready) = 0;
    // Nanoseconds until something is due without input (paced output, a
    // re-plug), or -1 when nothing is.
    virtual qint64 nanosecondsUntilDue() const = 0;
    virtual bool finished() const = 0;

    static qint64 monotonicNanoseconds() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
};
