#pragma once

#include "device/ProbeExchange.h"
#include "storage/ListeTable.h"

#include <QList>

class OperatorPrompt;
class TFrZData;
struct ProbeStatus;

// How a reading of the probe's TOM list ended.
enum class TomListReadingOutcome {
    ProbeMissing, // USB: no probe attached, or another program has it (the operator was told)
    StatusFailed, // no status block, or an implausible one (the operator was told); not logged
    EntryFailed,  // an entry could not be read: LISTE holds the entries read before it
    Read,         // every entry is in LISTE
};

// One entry of the probe's list with what LISTE says of it.
struct TomListEntry {
    int position = 0; // the entry's index in the probe's list, from 0
    ListeRow row;
};

struct TomListReadingResult {
    TomListReadingOutcome outcome = TomListReadingOutcome::ProbeMissing;
    int entries = 0;      // the entries the list holds (after clamping)
    int read = 0;         // the entries read
    bool clamped = false; // the probe's list end lay outside the list's room
    // The entries read, in the report's order: by TIP, then SICIL, then position.
    QList<TomListEntry> rows;

    bool succeeded() const { return outcome == TomListReadingOutcome::Read; }
};

// Reading back the probe's TOM list over either link, without a window: every
// entry between the list base and the probe's list end, matched against the
// definitions, into LISTE (made anew for each reading) for the report. The run
// is logged (code 4, ADET the entries read, SONUC 1 only when every entry came).
//
// An entry's TOMID is its value as 12 upper-case hexadecimal digits. The
// definition it matches is the one whose TOMID is the same without regard to
// letter case (a TOMID typed in lower case is the same TOM); of several, the
// first by TIP and SICIL, the order of TANIMLAR's key. An entry without
// definition gets TIP 10 and "Bulunamadı" as name and kind, so it sorts after
// every defined one.
//
// The list end comes from the probe and is not trusted: the count is clamped to
// the list's room, (record-area start - list base) / 4, and to none when the end
// lies below the base; the operator is told when that happens. Any other flaw of
// the status ends the run before anything is read. UsbBusy (ProbeSession) is
// released on every way out. The caller opens the serial port before run() and
// closes it afterwards.
class TomListReading {
public:
    static constexpr int UndefinedTip = 10;

    TomListReading(TFrZData& data, OperatorPrompt& prompt);

    TomListReadingResult run(ProbeExchange& link);

private:
    bool judgeStatus(const ProbeExchange& link, int code, const ProbeStatus& status,
                     TomListReadingResult& result) const;
    bool readEntries(ProbeExchange& link, TomListReadingResult& result);
    void store(TomListReadingResult& result) const;

    TFrZData& data_;
    OperatorPrompt& prompt_;
    QList<quint32> values_;
};
