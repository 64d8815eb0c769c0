/*
 * Runs one clearing as a chain of gates: session, version, status, unread count, complete read.
 * Each gate that fails ends the run through finish() with its own outcome. The status block is
 * read once and then serves the count, the reading of the records and the final marking. Only a
 * complete read reaches backUpAndMark(), which alone writes the file, the log entry and the probe.
 */
#include "ProbeClearing.h"

#include "RecordBackupFile.h"
#include "UnreadRecordReader.h"
#include "core/Clock.h"
#include "core/OperatorPrompt.h"
#include "device/ProbeOperations.h"
#include "device/ProbeSession.h"
#include "device/RecordRing.h"
#include "logs/OperationLog.h"
#include "logs/PendingLogEntry.h"

ProbeClearing::ProbeClearing(OperatorPrompt& prompt) : prompt_(prompt) {}

// Takes the result by value and changes only the outcome, so whatever run() has already filled in,
// such as the record count, still reaches the caller.
ProbeClearingResult ProbeClearing::finish(ProbeClearingResult result,
                                          ProbeClearingOutcome outcome) const {
    result.outcome = outcome;
    return result;
}

ProbeClearingResult ProbeClearing::run(ProbeExchange& link) {
    ProbeClearingResult result;
    ProbeSession session(link);
    if (!session.begin(prompt_))
        return finish(result, ProbeClearingOutcome::ProbeMissing);
    prompt_.progress(QString(), 0);
    if (session.checkVersion() <= 0)
        return finish(result, ProbeClearingOutcome::VersionFailed);
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link, prompt_);
    if (!status.ok())
        return finish(result, ProbeClearingOutcome::StatusFailed);
    // Leaving here keeps an empty backup file and a log entry for zero records from being written.
    if (CountUnreadRecords(status.value) == 0) {
        UnreadRecordReader::tellNoRecords(prompt_);
        return finish(result, ProbeClearingOutcome::NoRecords);
    }
    const UnreadRecords read =
        UnreadRecordReader::read(link, status.value, [this](int done, int total) {
            UnreadRecordReader::showProgress(prompt_, QStringLiteral("Kayıtlar Siliniyor: "), done,
                                             total);
        });
    // Set before the completeness check, so a failed read also reports how many records it got.
    result.records = int(read.records.size());
    if (!read.complete()) {
        tellFailure();
        return finish(result, ProbeClearingOutcome::ReadFailed);
    }
    backUpAndMark(session, status.value, read, result);
    return result;
}

void ProbeClearing::tellFailure() const {
    prompt_.message(QStringLiteral("Vardelon'deki devriye kayıtlarını silme işlemi tam olarak "
                                   "yapılamadı!!\nİşlemi başarıyla bitirmeniz gerekmektedir\n"
                                   "Gerekli Kontrolleri yapıp tekrar deneyiniz..."),
                    QStringLiteral("Silme Hatası"), PromptIcon::Warning);
}

// The order matters: an error raised by the backup leaves this method before the marking, so the
// probe still holds its records.
void ProbeClearing::backUpAndMark(ProbeSession& session, const ProbeStatus& status,
                                  const UnreadRecords& read, ProbeClearingResult& result) {
    BusyScope busy(prompt_);
    RecordBackupFile backup = RecordBackupFile::inLogFolder(
        RecordBackupFile::clearingFileName(appClock().now()), session.kind());
    backup.write(read.records);
    result.backupFile = backup.path();
    // Started before the log entry is prepared and waited for just before the marking, so the time
    // in between counts towards the wait.
    session.startWakeTimer();

    PendingLogEntry entry(RecordClearingCode);
    entry.fields().ADET = int(read.records.size());
    session.waitForWake();
    // Marks from the same status block the records were read by; any return other than 1 counts as
    // a failure and is logged as one.
    result.cleared = MarkAllRecordsRead(session.link(), status) == 1;
    entry.write(result.cleared);
    if (result.cleared) {
        prompt_.message(QStringLiteral("Silme işlemi başarıyla tamamlandı."),
                        QStringLiteral("Silme"), PromptIcon::Information);
        result.outcome = ProbeClearingOutcome::Cleared;
        return;
    }
    // The backup's path stays in the result here, since the file was written although the marking
    // failed.
    tellFailure();
    result.outcome = ProbeClearingOutcome::MarkingFailed;
}
