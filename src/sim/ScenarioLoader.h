#pragma once

#include "sim/FirmwareModel.h"
#include "sim/SimScenario.h"

// Puts a scenario into a freshly made firmware model: the status block, the TOM
// list, the touched TOMs, the records in the ring, the clock, the identification
// and the raw memory patches. Raises AppError (Turkish) when something does not
// fit the probe generation's memory.
//
// Records without an address go into consecutive ring slots, the first one
// after the read pointer; the slot after x is x + 10, or the ring's start when
// no whole record fits before its end. The write pointer is the slot after the
// last record unless the scenario gives it. Without a read pointer the ring
// reads from its start (read pointer start - 10).
class ScenarioLoader {
public:
    static constexpr quint16 DefaultProbeNumber = 1;
    static constexpr quint32 DefaultSerialNumber = 1001;
    static constexpr quint16 DefaultBatteryMillivolts = 4100;

    static void apply(const SimScenario& scenario, FirmwareModel& model);

    // The slot after `address` in the ring [start, end).
    static quint32 nextSlot(quint32 address, quint32 start, quint32 end);
};
