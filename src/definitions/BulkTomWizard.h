#pragma once

#include "DefinitionRecord.h"
#include "TouchedTomEntry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class DefinitionTable;
class DefinitionTarget;
class OperatorPrompt;
class ProbeExchange;

// How a pairing of the bulk wizard ended.
enum class BulkTomOutcome {
    NoEntry,      // no TOM entry selected: nothing happens
    NoDefinition, // no saved current definition in the list: refused, told
    Taken,        // the TOM belongs to a definition, which is now the current one
    Declined,     // the operator said No: nothing changed, nothing logged
    Given,        // the TOMID is saved and committed, logged (code 11)
    TakenBack,    // the TOMID is emptied and committed
};

// The bulk TOM wizard ("Tom Tanıtma Sihirbazı") without its widgets: the three
// steps (welcome, reading, selection) with their pending actions, the İleri and
// Geri rules, the probe's preparation and reading in a ProbeSession, and the
// pairing of the TOMs read with the definitions of the list, whose current row
// is `listTarget`.
//
// Step order: the step-to-page table 0, 1, 2 and the end mark 255. A page sets
// its pending action when it is shown (welcome: prepare the probe; reading:
// read the TOMs; selection: none); next() runs it and moves on only when it
// worked, so İleri retries a failed action, and going back to a page and
// pressing İleri runs its action anew.
//
// Beyond the window's own rules:
//  - "<<" on a TOMID given before the wizard opened asks the same question as
//    ">>" and logs the clearing (code 12); one given in this run goes without a
//    question or entry;
//  - every change is saved and committed before it is logged; a failing save is
//    logged with SONUC 2 and its AppError reaches the caller;
//  - a touched-TOM pointer that is not on a slot boundary of the buffer leaves
//    the list empty and tells the operator why; no read goes past the buffer.
//  - the preparation and the reading stay on their page when the probe is
//    taken by another program between the attachment check and the session.
class BulkTomWizard {
public:
    enum class PendingAction { None, PrepareProbe, ReadToms };

    static constexpr int EndMark = 255;
    static constexpr std::array<int, 4> StepPages{0, 1, 2, EndMark};
    static constexpr int WelcomePage = 0;
    static constexpr int ReadingPage = 1;
    static constexpr int SelectionPage = 2;

    BulkTomWizard(DefinitionTable& table, DefinitionTarget& listTarget, OperatorPrompt& prompt,
                  ProbeExchange& link);

    // When the wizard is shown: commits what the main connection holds (the
    // wizard commits each change of its own) and shows the welcome page.
    void start();

    int step() const { return step_; }
    int page() const { return StepPages[std::size_t(step_)]; }
    PendingAction pendingAction() const { return pending_; }
    bool nextEnabled() const { return nextEnabled_; }
    bool backEnabled() const { return backEnabled_; }

    // The two pending actions on their own, for a caller without the pages
    // (vardelon-cli): empty the probe's touched-TOM buffer; read it into the
    // list (emptied first). Whether the probe did it.
    bool prepareProbe();
    bool readToms();
    // A TOM read elsewhere (a TOMID typed on the command line after the buffer
    // was listed), appended to the list as the reading appends it; its index.
    int addEntry(const QString& tomId);

    // "İleri": nothing without a USB probe (the operator told); otherwise the
    // pending action, and when it worked the next step. Whether it moved.
    bool next();
    // "Geri": the step before, whose page sets its pending action again.
    void back();

    const QList<TouchedTomEntry>& entries() const { return entries_; }
    QStringList entryTexts() const;

    // ">>" (or a double click) with the TOM entry `index` (from 0; -1 for none).
    BulkTomOutcome give(int index);
    // "<<": the current definition's TOMID emptied.
    BulkTomOutcome takeBack();
    // "ID Sil": asks first, then as takeBack() but without its second question.
    BulkTomOutcome clearId();

private:
    void showStep(int step);
    bool runPending();
    bool confirmOverwrite() const;
    // The entry whose TOMID is `tomId` (letter case ignored); -1 for none.
    int entryOf(const QString& tomId) const;
    BulkTomOutcome clearTomId(const DefinitionRecord& current, bool askForEarlierTom);

    DefinitionTable& table_;
    DefinitionTarget& target_;
    OperatorPrompt& prompt_;
    ProbeExchange& link_;
    int step_ = 0;
    PendingAction pending_ = PendingAction::None;
    bool nextEnabled_ = true;
    bool backEnabled_ = false;
    QList<TouchedTomEntry> entries_;
};
