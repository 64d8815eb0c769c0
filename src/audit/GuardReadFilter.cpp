/*
 * Tests type, time, probe and guard in turn; a read exactly at `until` still passes, and one
 * failed test rejects it.
 */
#include "GuardReadFilter.h"

#include <algorithm>

bool GuardReadFilter::accepts(const AuditRead& read) const {
    if (read.TIP != ReadTip::Guard || read.ZAMAN > until)
        return false;
    if (probeNo != 0 && read.KALEMNO != probeNo)
        return false;
    return selectedGuards.empty() || std::find(selectedGuards.begin(), selectedGuards.end(),
                                               read.SICIL) != selectedGuards.end();
}
