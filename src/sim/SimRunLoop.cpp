#include "sim/SimRunLoop.h"

#include <cerrno>
#include <csignal>

namespace {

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
    sigdelset(&waitMask, SIGTERM);
    sigdelset(&waitMask, SIGINT);
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
    return waitMask;
}

} // namespace

bool SimRunLoop::run(SimFront& front) {
    const sigset_t waitMask = installStopSignals();
    while (!stopRequested && !front.finished()) {
        std::vector<pollfd> fds = front.pollSet();
        const qint64 due = front.nanosecondsUntilDue();
        timespec limit{};
        if (due >= 0) {
            limit.tv_sec = time_t(due / 1000000000);
            limit.tv_nsec = long(due % 1000000000);
        }
        const int ready =
            ppoll(fds.data(), nfds_t(fds.size()), due >= 0 ? &limit : nullptr, &waitMask);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        front.handle(fds);
    }
    return true;
}
