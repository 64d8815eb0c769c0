/*
 * Takes a probe's unread records through checks, a raw backup, the setting of the clock, the
 * database and, on request, the marking as read. run() drives the steps in that order, and a
 * failing step ends the run with an outcome or an AppError, so later steps can rely on the earlier
 * ones. The result is filled along the way, first by value through finish() and then by reference
 * from storeAndClear on. The marking is reached only after storeRecords has returned true.
 */
#include "PatrolDownload.h"

#include "PatrolRecordStore.h"
#include "RecordBackupFile.h"
#include "UnreadRecordReader.h"
#include "core/AppError.h"
#include "core/Clock.h"
#include "core/OperatorPrompt.h"
#include "definitions/DefinitionIndex.h"
#include "device/ProbeOperations.h"
#include "device/ProbeSession.h"
#include "device/RecordRing.h"
#include "logs/OperationLog.h"
#include "logs/PendingLogEntry.h"
#include "storage/TFrZData.h"

namespace {

const QString CaptionDownload = QStringLiteral("Kayıt Aktarımı");
const QString CaptionDownloadError = QStringLiteral("Kayıt Aktarım Hatası");

// Runs `work`; an error on its way out is logged as the download's failure.
template <typename Work> void loggingFailure(PendingLogEntry& entry, Work work) {
    // The bare rethrow passes on the same exception, so the caller of run() still gets the
    // original message once the failure is logged.
    try {
        work();
    } catch (const AppError&) {
        entry.writeKeepingError();
        throw;
    }
}

} // namespace

PatrolDownload::PatrolDownload(TFrZData& data, OperatorPrompt& prompt,
                               PatrolRecordStore::DefinitionShown definitionShown)
    : data_(data), prompt_(prompt), definitionShown_(std::move(definitionShown)) {}

bool PatrolDownload::canStart() const {
    return DefinitionIndex::anyDefinition(data_.ZCon());
}

// Serves the endings before the storing. From storeAndClear on, the outcome is set directly in the
// caller's result.
PatrolDownloadResult PatrolDownload::finish(PatrolDownloadResult result,
                                            PatrolDownloadOutcome outcome) const {
    result.outcome = outcome;
    return result;
}

PatrolDownloadResult PatrolDownload::run(ProbeExchange& link, bool clearAfter) {
    // Taken before the checks, so the backup file's name carries the time the run began, not the
    // time the file was made.
    const QDateTime start = appClock().now();
    PatrolDownloadResult result;
    ProbeSession session(link);
    ProbeStatus status;
    // checkProbe fills status only when it returns nothing. The log entry is created after it, so
    // a refused run leaves no download entry.
    if (const std::optional<PatrolDownloadOutcome> refused = checkProbe(session, status))
        return finish(result, *refused);

    PendingLogEntry entry(RecordDownloadCode);
    // This is the number the status announces; result.records below is the number really read,
    // which is smaller after a broken read.
    entry.fields().ADET = int(CountUnreadRecords(status));
    entry.fields().SAHA1 = qint32(status.counter);
    entry.fields().SAHA2 = status.probeNumber;
    RecordBackupFile backup =
        RecordBackupFile::inLogFolder(RecordBackupFile::downloadFileName(start), link.kind());
    // The file is created before the first record is read, so a folder that cannot be written to
    // stops the run early, with nothing stored or marked.
    loggingFailure(entry, [&] { backup.create(); });
    result.backupFile = backup.path();

    const UnreadRecords read = UnreadRecordReader::read(link, status, [this](int done, int total) {
        UnreadRecordReader::showProgress(prompt_, QStringLiteral("Kayıtlar okunuyor: "), done,
                                         total);
    });
    // Set before the completeness test, so a ReadFailed result also tells how many records the
    // backup received.
    result.records = int(read.records.size());
    if (!read.complete()) {
        // The records that did arrive go to the backup, but none go to the database: a partial set
        // is not stored.
        loggingFailure(entry, [&] { backup.write(read.records); });
        entry.write(false);
        tellReadFailed();
        return finish(result, PatrolDownloadOutcome::ReadFailed);
    }
    // The link has told the operator why; the empty backup file says nothing was kept.
    if (SetProbeClock(link, appClock().now()) != 1)
        return finish(result, PatrolDownloadOutcome::ClockFailed);

    // Lives until run() returns and so spans both the storing and the marking.
    BusyScope busy(prompt_);
    // Must come before the storing. If the write throws, the database has not been touched and the
    // records are still unread in the probe.
    loggingFailure(entry, [&] { backup.write(read.records); });
    storeAndClear(session, status, read, entry, clearAfter, result);
    return result;
}

// Everything that stops a download before anything is read: no definitions to
// match against, no probe, no status, no records, a probe number that no row
// can carry. `status` is the probe's when it goes on.
std::optional<PatrolDownloadOutcome> PatrolDownload::checkProbe(ProbeSession& session,
                                                                ProbeStatus& status) const {
    // Asked before the session begins, so an empty definition table is reported without asking the
    // operator for a probe.
    if (!canStart()) {
        prompt_.message(QStringLiteral("Tanımlı TOM yok: devriye kayıtları eşleştirilemez.\n"
                                       "Önce TOM tanımlarını yapınız."),
                        CaptionDownloadError, PromptIcon::Error);
        return PatrolDownloadOutcome::NoDefinitions;
    }
    if (!session.begin(prompt_))
        return PatrolDownloadOutcome::ProbeMissing;
    prompt_.progress(QString(), 0);
    const ProbeResult<ProbeStatus> read = ReadProbeStatus(session.link(), prompt_);
    if (!read.ok())
        return PatrolDownloadOutcome::StatusFailed;
    // Copied only after a good read, since the count and the number check below both work on it.
    status = read.value;
    if (CountUnreadRecords(status) == 0) {
        UnreadRecordReader::tellNoRecords(prompt_);
        return PatrolDownloadOutcome::NoRecords;
    }
    // The number becomes the KALEMNO of all the rows, so an unfit one would spoil the whole run;
    // testing it here ends the run before any record is read.
    if (!PatrolRecordStore::fitsProbeNumber(status.probeNumber)) {
        prompt_.message(QStringLiteral("Vardelon'in numarası (%1) kayıtlara yazılamaz: en çok %2 "
                                       "olabilir.\nVardelon'e yeni bir numara verip tekrar "
                                       "deneyiniz. Kayıtlar Vardelon'de duruyor.")
                            .arg(status.probeNumber)
                            .arg(PatrolRecordStore::LargestProbeNumber),
                        CaptionDownloadError, PromptIcon::Error);
        return PatrolDownloadOutcome::ProbeNumberUnfit;
    }
    return std::nullopt;
}

void PatrolDownload::tellReadFailed() const {
    prompt_.message(QStringLiteral("Vardelon'deki devriye kayıtları tam olarak alınamadı!!\n"
                                   "İşlemi başarıyla bitirmediğiniz takdirde, Raporlar yanlış "
                                   "sonuçlar verebilir.\nGerekli Kontrolleri yapıp tekrar "
                                   "deneyiniz..."),
                    CaptionDownloadError, PromptIcon::Warning);
}

bool PatrolDownload::storeRecords(const ProbeStatus& status, const UnreadRecords& read,
                                  PendingLogEntry& entry, PatrolDownloadResult& result) {
    PatrolStoreResult stored;
    try {
        // store() either commits all its rows or throws, so this one catch covers every AppError
        // from the storing, including the one for vehicles that stayed locked. The error ends here
        // and becomes an outcome instead of leaving run().
        stored = PatrolRecordStore(data_, prompt_, definitionShown_)
                     .store(read.records, status.probeNumber);
    } catch (const AppError& error) {
        entry.writeKeepingError();
        prompt_.message(QStringLiteral("Devriye kayıtları veritabanına yazılamadı; bu "
                                       "aktarımdan hiçbir kayıt saklanmadı.\nKayıtlar "
                                       "Vardelon'de duruyor, yedek dosyası: %1\n%2")
                            .arg(result.backupFile, error.message()),
                        CaptionDownloadError, PromptIcon::Error);
        result.outcome = PatrolDownloadOutcome::StoreFailed;
        return false;
    }
    // Copied only after store() has returned, so after a failure the four counts in the result are
    // still 0.
    result.stored = stored.stored;
    result.vehicleMovements = stored.vehicleMovements;
    result.skipped = stored.skipped;
    result.alreadyStored = stored.alreadyStored;
    return true;
}

void PatrolDownload::storeAndClear(ProbeSession& session, const ProbeStatus& status,
                                   const UnreadRecords& read, PendingLogEntry& entry,
                                   bool clearAfter, PatrolDownloadResult& result) {
    // Pairs with waitForWake in clearProbe. The database work lies between the two calls, and the
    // wait is reached only when the records are to be marked.
    session.startWakeTimer();
    if (!storeRecords(status, read, entry, result))
        return;
    // The download is logged as successful before the marking is tried, because its rows are
    // committed by now whatever the probe answers.
    entry.write(true);
    if (!clearAfter) {
        prompt_.message(QStringLiteral("Aktarım başarıyla tamamlandı."), CaptionDownload,
                        PromptIcon::Information);
        result.outcome = PatrolDownloadOutcome::Stored;
        return;
    }
    // Passes the number of records read, not of rows stored, because the marking also covers
    // skipped and already stored records. With 10 read and 2 skipped, the clearing is logged with
    // 10.
    clearProbe(session, status, int(read.records.size()), result);
}

void PatrolDownload::clearProbe(ProbeSession& session, const ProbeStatus& status, int count,
                                PatrolDownloadResult& result) {
    // A separate entry with its own code: a failed marking is logged as a failed clearing and
    // leaves the download's entry as it was.
    PendingLogEntry entry(AutomaticClearingCode);
    entry.fields().ADET = count;
    session.waitForWake();
    // Only a return of 1 counts as success; any other value ends in ClearingFailed.
    result.cleared = MarkAllRecordsRead(session.link(), status) == 1;
    entry.write(result.cleared);
    if (result.cleared) {
        prompt_.message(QStringLiteral("Aktarım başarıyla tamamlandı."), CaptionDownload,
                        PromptIcon::Information);
        result.outcome = PatrolDownloadOutcome::StoredAndCleared;
        return;
    }
    prompt_.message(QStringLiteral("Otomatik Silme işlemi başarısız oldu..."), CaptionDownload,
                    PromptIcon::Warning);
    // The rows stay in the database. When the next download brings the same records,
    // PatrolRecordStore finds them through EarlierRows and counts them as already stored.
    result.outcome = PatrolDownloadOutcome::ClearingFailed;
}
