#pragma once

#include "sim/SimFront.h"

#include <vector>

// Drives a front until it is done or the simulator gets SIGTERM or SIGINT,
// and beside it the fronts of `others` (the touch input), which never end it.
// The signals are blocked except while waiting, so one that arrives at any
// moment ends the wait at once and the loop leaves cleanly (the front's
// destructor then removes its socket or link). False when waiting itself failed.
class SimRunLoop {
public:
    static bool run(SimFront& front, const std::vector<SimFront*>& others = {});
};
