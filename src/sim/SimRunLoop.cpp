/*
 * Waits for all fronts in a single ppoll() call and gives each its own results. Every round
 * collects the descriptors anew, uses the nearest deadline as the timeout and then calls handle()
 * on each front, even if the wait ran out, since timed output depends on that. A stop signal only
 * sets a flag, which is read at the top of the next round.
 */
#include "sim/SimRunLoop.h"

#include <cerrno>
#include <csignal>

namespace {

// Of a type a signal handler may write. It is never reset, so a later run() in the same process
// would return at once.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

// Blocks SIGTERM and SIGINT, routes them to requestStop and returns the mask to
// wait with.
sigset_t installStopSignals() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigset_t waitMask;
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    // The saved mask is the caller's and may already block these two, so they are removed
    // explicitly; otherwise the wait could not be interrupted.
    sigdelset(&waitMask, SIGTERM);
    sigdelset(&waitMask, SIGINT);
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // Writing to a closed peer then returns an error instead of ending the process.
    signal(SIGPIPE, SIG_IGN);
    return waitMask;
}

// The earliest of the fronts' deadlines, -1 when none has one.
qint64 nanosecondsUntilDue(const std::vector<SimFront*>& fronts) {
    qint64 earliest = -1;
    for (const SimFront* front : fronts) {
        const qint64 due = front->nanosecondsUntilDue();
        // Zero is a valid deadline and means now; -1, 500 and 200 give 200.
        if (due >= 0 && (earliest < 0 || due < earliest))
            earliest = due;
    }
    return earliest;
}

} // namespace

bool SimRunLoop::run(SimFront& front, const std::vector<SimFront*>& others) {
    const sigset_t waitMask = installStopSignals();
    std::vector<SimFront*> fronts{&front};
    fronts.insert(fronts.end(), others.begin(), others.end());
    while (!stopRequested && !front.finished()) {
        std::vector<pollfd> fds;
        std::vector<size_t> counts;
        for (const SimFront* each : fronts) {
            const std::vector<pollfd> own = each->pollSet();
            fds.insert(fds.end(), own.begin(), own.end());
            // Fronts may bring different numbers of descriptors, so the counts are kept to split
            // the joined set again in the same order.
            counts.push_back(own.size());
        }
        const qint64 due = nanosecondsUntilDue(fronts);
        timespec limit{};
        if (due >= 0) {
            limit.tv_sec = time_t(due / 1000000000);
            limit.tv_nsec = long(due % 1000000000);
        }
        const int ready =
            ppoll(fds.data(), nfds_t(fds.size()), due >= 0 ? &limit : nullptr, &waitMask);
        if (ready < 0) {
            // An interrupted wait has no usable revents. Going back to the top tests the stop
            // flag; any other signal just starts a new round.
            if (errno == EINTR)
                continue;
            return false;
        }
        // Each front gets back the entries of the set that are its own.
        auto first = fds.begin();
        for (size_t i = 0; i < fronts.size(); ++i) {
            const auto last = first + std::ptrdiff_t(counts[i]);
            fronts[i]->handle(std::vector<pollfd>(first, last));
            first = last;
        }
    }
    return true;
}
