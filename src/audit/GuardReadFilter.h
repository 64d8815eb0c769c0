#pragma once

#include "AuditRead.h"

#include <limits>
#include <vector>

// Which reads of TIP 1 open patrols in an audit: those of one probe or of all
// (probeNo 0), of the selected guards only when a selection is given, and none
// later than `until` (those belong to the next period; they still end the
// patrol before them).
struct GuardReadFilter {
    qint32 probeNo = 0;
    std::vector<qint32> selectedGuards; // SICIL values; empty: every guard
    AuditTime until = std::numeric_limits<AuditTime>::max();

    bool accepts(const AuditRead& read) const;
};
