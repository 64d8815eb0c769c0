#pragma once

#include "TomListDefinitions.h"
#include "device/ProbeExchange.h"

#include <QStringList>

#include <functional>
#include <optional>

class OperatorPrompt;
class PendingLogEntry;
class TFrZData;
struct ProbeStatus;

// How a teaching run ended.
enum class TomListTeachingOutcome {
    ProbeMissing,  // USB: no probe attached (the operator was told)
    NoDefinitions, // no definition carries a TOM: there is nothing to teach
    BadTomIds,     // some TOMIDs are no TOM's identifier (the operator was told which)
    VersionFailed, // serial: no link, or a probe of another version (the link told the operator)
    StatusFailed,  // no status block, or an implausible one (the link or the status read
                   // told the operator)
    NoCapacity,    // the status leaves no room for a TOM list (the operator was told)
    EntryFailed,   // an entry could not be written: the probe keeps its old list end
    LengthFailed,  // every entry was written, the new list end could not be
    Taught,        // the list and its end are in the probe (leftOut: what did not fit)
};

struct TomListTeachingResult {
    TomListTeachingOutcome outcome = TomListTeachingOutcome::ProbeMissing;
    int definitions = 0; // definitions that carry a TOM
    int capacity = 0;    // entries the probe's list holds; 0 before the status is read
    int written = 0;     // entries written in this run
    QStringList leftOut; // TOMIDs (upper case) beyond the capacity, lowest first
    QStringList refused; // the definitions whose TOMID cannot be taught
    // The probe's TOM-list end after the run: the new one once taught, the one read
    // when nothing changed it; unknown before the status was read and when the
    // write of the new end failed (it may or may not have reached the probe).
    std::optional<quint32> listEnd;

    bool succeeded() const { return outcome == TomListTeachingOutcome::Taught; }
    // Every definition's TOM is in the probe's list.
    bool complete() const { return succeeded() && leftOut.isEmpty(); }
};

// Teaching the probe its TOM list over either link, without a window: the TOM of
// every definition that carries one, in ascending TOMID order, as far as the
// probe's capacity (record-area start - list base) / 4 allows, then the new list
// end; the TOMs with the highest identifiers are the ones left out. The run is
// logged (code 3, ADET the entries written, SONUC 1 only when the list end was
// written).
//
// Nothing is written to the probe unless every TOMID can be taught and the
// status leaves room for a list; an entry or the list end that cannot be
// written ends the run with "Öğretme Hatası", the list end in the probe as it
// was when an entry failed. UsbBusy (ProbeSession) is released on every way
// out, errors included. Everything the operator is to see goes through the
// prompt: "i / n" as progress after every entry, the messages with their exact
// texts, captions and icons. The caller opens the serial port before run() and
// closes it afterwards.
class TomListTeaching {
public:
    // `definitionSent`: told of each definition before its entry is written (the
    // window shows its name and kind).
    using DefinitionSent = std::function<void(const TaughtTom&)>;

    TomListTeaching(TFrZData& data, OperatorPrompt& prompt, DefinitionSent definitionSent = {});

    // Whether any definition carries a TOM (the window's Devam button).
    static bool anyTom(TFrZData& data);
    TomListTeachingResult run(ProbeExchange& link);

private:
    std::optional<TomListTeachingOutcome> refuseDefinitions(const TomListDefinitions& read) const;
    std::optional<TomListTeachingOutcome> refuseCapacity(const ProbeStatus& status,
                                                         int capacity) const;
    void teach(ProbeExchange& link, const QList<TaughtTom>& toms, PendingLogEntry& entry,
               TomListTeachingResult& result);
    bool writeEntries(ProbeExchange& link, const QList<TaughtTom>& toms, int count,
                      TomListTeachingResult& result);
    void tellWriteFailure() const;
    void tellSuccess(bool everyTom) const;

    TFrZData& data_;
    OperatorPrompt& prompt_;
    DefinitionSent definitionSent_;
};
