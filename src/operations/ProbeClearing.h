#pragma once

#include "device/ProbeExchange.h"

#include <QString>

class OperatorPrompt;
class ProbeSession;
struct ProbeStatus;
struct UnreadRecords;

// How a clearing ended.
enum class ProbeClearingOutcome {
    ProbeMissing,  // USB: no probe attached (the operator was told)
    VersionFailed, // serial: no link, or a probe of another version (the link told the operator)
    StatusFailed,  // no status block, or an implausible one (the link or the status
                   // read told the operator); nothing was read or written
    NoRecords,     // the probe holds no unread record
    ReadFailed,    // a record read failed: nothing written, the probe unchanged
    Cleared,       // backed up and marked read
    MarkingFailed, // backed up, but the probe still holds the records
};

struct ProbeClearingResult {
    ProbeClearingOutcome outcome = ProbeClearingOutcome::ProbeMissing;
    int records = 0;    // records read (the backup's slots)
    QString backupFile; // path; empty when no file was written
    bool cleared = false;

    bool succeeded() const { return outcome == ProbeClearingOutcome::Cleared; }
};

// Empties the probe's record memory without storing the records: every unread
// record is read and kept in a backup file "S_yyyyddmm_hhnnss.Vlg" of the log
// folder, then all records are marked read, and the clearing is logged (code
// 2). The records leave the probe's unread range only once the file is on the
// disk; a read that fails leaves no file, no log entry and the probe unchanged.
//
// The operator is told everything through the prompt ("Kayıtlar Siliniyor:
// i / n" as progress, the busy cursor while the file is written and the records
// marked); pending events run after every record. The caller opens the serial
// port before run() and closes it afterwards. A backup file that cannot be
// written raises AppError; nothing has left the probe then.
class ProbeClearing {
public:
    explicit ProbeClearing(OperatorPrompt& prompt);

    ProbeClearingResult run(ProbeExchange& link);

private:
    ProbeClearingResult finish(ProbeClearingResult result, ProbeClearingOutcome outcome) const;
    void tellFailure() const;
    void backUpAndMark(ProbeSession& session, const ProbeStatus& status, const UnreadRecords& read,
                       ProbeClearingResult& result);

    OperatorPrompt& prompt_;
};
