#pragma once

#include "PatrolRecordStore.h"
#include "device/ProbeExchange.h"

#include <QString>

#include <optional>

class OperatorPrompt;
class PendingLogEntry;
class ProbeSession;
class TFrZData;
struct ProbeStatus;
struct UnreadRecords;

// How a download ended.
enum class PatrolDownloadOutcome {
    ProbeMissing,     // USB: no probe attached (the operator was told)
    NoDefinitions,    // TANIMLAR is empty: nothing could be matched, nothing was read
    StatusFailed,     // no status block, or an implausible one (the link or the status
                      // read told the operator); nothing was read or written
    NoRecords,        // the probe holds no unread record
    ProbeNumberUnfit, // the probe's number cannot be a KALEMNO; nothing was read
    ReadFailed,       // a record read failed: the backup holds those read, nothing stored
    ClockFailed,      // the clock could not be set: the backup stays empty, nothing stored
    StoreFailed,      // the database failed while storing: the backup holds the records,
                      // nothing stored, the records stay in the probe
    Stored,           // stored; the records stay in the probe (automatic clearing off)
    StoredAndCleared, // stored, then marked read in the probe
    ClearingFailed,   // stored, but the marking failed: the records stay in the probe
};

struct PatrolDownloadResult {
    PatrolDownloadOutcome outcome = PatrolDownloadOutcome::ProbeMissing;
    int records = 0;          // records read from the probe (the backup's slots)
    int stored = 0;           // patrol rows written
    int vehicleMovements = 0; // vehicle movements written
    int skipped = 0;          // undefined TOM, or a row the table refused
    int alreadyStored = 0;    // rows an earlier run of the same records wrote
    QString backupFile;       // path; empty when no file was made
    bool cleared = false;     // the records left the probe's unread range

    bool succeeded() const {
        return outcome == PatrolDownloadOutcome::Stored ||
               outcome == PatrolDownloadOutcome::StoredAndCleared;
    }
};

// The patrol-record download over either link (the serial probe in its cradle
// or the USB probe), without a window. It reads the probe's status and every
// unread record, keeps them raw in a backup file "K_yyyymmdd_hhnnss.Vlg" of the
// log folder, sets the probe's clock to the program's clock, stores the records
// in the current year's tables (PatrolRecordStore), logs the download (code 1)
// and, when asked to, marks the records read in the probe (log code 13).
//
// Nothing is lost on any way out: the records leave the probe's unread range
// only after the rows were committed and the backup file is on the disk, and
// the database holds all of a run's rows or none of them.
//
// Everything the operator is to see goes through the prompt: the messages with
// their exact texts, captions and icons, "Kayıtlar okunuyor: i / n" and
// "Kayıtlar Yazılıyor: i / n" as progress, the busy cursor while the records
// are written and marked. Pending events run after every record. The caller
// opens the serial port before run() and closes it afterwards. A database error
// while the rows are stored (other than a row refused for its values) is told
// with its reason and logged as a failed download: none of the run's rows is
// kept and the records stay in the probe. Errors of the backup file raise
// AppError (the download is then logged as failed); nothing has left the probe
// then either.
class PatrolDownload {
public:
    // `definitionShown`: told of the definition each record matched while the
    // rows are written (the window shows its name and kind).
    PatrolDownload(TFrZData& data, OperatorPrompt& prompt,
                   PatrolRecordStore::DefinitionShown definitionShown = {});

    // Whether the definitions allow a download at all (the window's Devam button).
    bool canStart() const;
    // `clearAfter`: mark the records read once stored (AppConfig.OtoSil >= 1).
    PatrolDownloadResult run(ProbeExchange& link, bool clearAfter);

private:
    std::optional<PatrolDownloadOutcome> checkProbe(ProbeSession& session,
                                                    ProbeStatus& status) const;
    PatrolDownloadResult finish(PatrolDownloadResult result, PatrolDownloadOutcome outcome) const;
    void tellReadFailed() const;
    // Stores the records; false (after telling the operator) when the database failed.
    bool storeRecords(const ProbeStatus& status, const UnreadRecords& read, PendingLogEntry& entry,
                      PatrolDownloadResult& result);
    void storeAndClear(ProbeSession& session, const ProbeStatus& status, const UnreadRecords& read,
                       PendingLogEntry& entry, bool clearAfter, PatrolDownloadResult& result);
    void clearProbe(ProbeSession& session, const ProbeStatus& status, int count,
                    PatrolDownloadResult& result);

    TFrZData& data_;
    OperatorPrompt& prompt_;
    PatrolRecordStore::DefinitionShown definitionShown_;
};
