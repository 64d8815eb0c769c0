/*
 * Keeps the SIGINT and SIGTERM dispositions in one process-wide record, whose valid flag makes a
 * restore without an earlier save do nothing.
 */
#include "FirebirdSignals.h"

#include <csignal>

namespace {

struct Saved {
    bool valid = false;
    struct sigaction interrupt {};
    struct sigaction terminate {};
};

Saved& saved() {
    static Saved handlers;
    return handlers;
}

} // namespace

void FirebirdSignals::saveProgramHandlers() {
    Saved& s = saved();
    // A later call could otherwise record the library's handlers as the program's own.
    if (s.valid)
        return;
    // With a null new action, sigaction only reads the current one.
    sigaction(SIGINT, nullptr, &s.interrupt);
    sigaction(SIGTERM, nullptr, &s.terminate);
    s.valid = true;
}

void FirebirdSignals::restoreProgramHandlers() {
    const Saved& s = saved();
    if (!s.valid)
        return;
    sigaction(SIGINT, &s.interrupt, nullptr);
    sigaction(SIGTERM, &s.terminate, nullptr);
}
