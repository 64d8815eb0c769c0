/*
 * Keeps one process-wide clock pointer; while it is null, readers get the system clock.
 */
#include "Clock.h"

namespace {
const SystemClock systemClock;
const Clock* installedClock = nullptr;
} // namespace

const Clock& appClock() {
    return installedClock ? *installedClock : systemClock;
}

void setAppClock(const Clock* clock) {
    installedClock = clock;
}
