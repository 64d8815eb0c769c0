#pragma once

#include "DefinitionRecord.h"

#include <QString>
#include <optional>

class DefinitionTable;
class DefinitionTarget;
class OperatorPrompt;
class ProbeExchange;

// How a TOM step ended, so that the window and the command line can tell what
// happened without reading the texts shown.
enum class TomIdOutcome {
    NoDefinition, // no saved current definition (no row, or a new row): refused, told
    ProbeMissing, // no USB probe, or another program has it (the operator was told)
    Cancelled,    // the operator cancelled the request to touch the TOM
    ReadFailed,   // the probe did not answer (the link told), or its status is implausible
    Declined,     // the operator said No to the confirmation: nothing logged
    Taken,        // capture: another definition carries the TOM; nothing changed, logged SONUC 2
    Saved,        // capture: the TOMID is saved and committed, logged SONUC 1
    Found,        // find: the TOM's definition is now the current one, logged SONUC 1
    NotFound,     // find: no definition carries the TOM, logged SONUC 2
    Cleared,      // clearing: the TOMID is emptied and committed, logged SONUC 1
};

// The three TOM steps of the definition window, without the window: capture
// ("Tanıt"), find ("Bul") and TOMID clearing ("Sil"). Each speaks to the
// operator through the prompt with the window's exact texts, acts on the
// current definition through the target, reads the probe's last touched TOM in
// a ProbeSession (the USB attachment asked first, UsbBusy raised while it reads)
// and leaves one operation-log entry (codes 9, 10, 12).
//
// The rules beyond the window's own:
//  - a TOM is taken when another definition carries it: another key (TIP and
//    SICIL), not another SICIL, since numbers repeat across kinds;
//  - a change is saved and committed before it is logged; a failing save is
//    logged with SONUC 2 and its AppError still reaches the caller;
//  - capture and clearing act only on a saved current definition, and find
//    moves to a definition only from a saved row, so a rule never inserts a
//    definition the operator has not finished.
// A day file that cannot be written raises AppError after the change is kept.
// The window passes the USB link; over a serial link the caller opens the port
// before a step and closes it afterwards, as for every probe operation.
class TomIdSteps {
public:
    TomIdSteps(DefinitionTable& table, DefinitionTarget& target, OperatorPrompt& prompt,
               ProbeExchange& link);

    TomIdOutcome capture();
    TomIdOutcome find();
    TomIdOutcome clear();

    // The TOMID the last capture or find read from the probe; empty until one
    // did. The command line reports it, the window shows it in its questions.
    QString touchedTomId() const { return touchedTomId_; }

private:
    // Asks the operator to touch the TOM (`request`), then reads the last TOM
    // touched into `tomId`; the outcome that ends the step when there is none.
    std::optional<TomIdOutcome> readTouchedTom(const QString& request, const QString& caption,
                                               QString& tomId);
    bool confirmed(const QString& tomId, const QString& caption) const;

    DefinitionTable& table_;
    DefinitionTarget& target_;
    OperatorPrompt& prompt_;
    ProbeExchange& link_;
    QString touchedTomId_;
};
