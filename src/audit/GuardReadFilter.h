#pragma once

#include "AuditRead.h"

#include <vector>

// Which reads of TIP 1 open patrols in an audit: those of one probe or of all
// (probeNo 0), and of the selected guards only when a selection is given.
struct GuardReadFilter {
    qint32 probeNo = 0;
    std::vector<qint32> selectedGuards; // SICIL values; empty: every guard

    bool accepts(const AuditRead& read) const;
};
