/*
 * Rebuilds the record log LOGKAYIT from the download backup files. run checks its preconditions,
 * recreates the tables through ZConLog, lists the files and hands them to importFiles, which owns
 * the single bulk transaction; importFile then reads one file and inserts its records. The result
 * object is passed down and gathers row counts and skipped slots on the way. ZConLog has to be the
 * log database, because this year's patrol table is dropped through it.
 */
#include "RecordLogImport.h"

#include "core/AppError.h"
#include "core/Clock.h"
#include "core/DayCount.h"
#include "core/LogFolder.h"
#include "core/OperatorPrompt.h"
#include "storage/BulkAttachment.h"
#include "storage/BulkInserter.h"
#include "storage/BulkTransaction.h"
#include "storage/SqlScriptRunner.h"
#include "storage/StorageErrors.h"
#include "storage/TFrZData.h"
#include "storage/TableSchema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The operation log's day files share the folder; their names start with "Log", so this pattern
// does not pick them up.
const QString backupPattern = QStringLiteral("K*.Vlg");
const QString writingFailed = QStringLiteral("Kayıt günlüğüne yazılamadı: ");

AppError statementError(const QString& prefix, const QSqlQuery& query) {
    return AppError(StorageErrors::describe(prefix, StorageErrors::serverText(query.lastError())));
}

bool generatorExists(const QSqlDatabase& log, const QString& generator) {
    QSqlQuery query(log);
    // Firebird pads the names in its system tables with blanks, hence TRIM. The comparison is
    // exact, so `generator` must be spelled in the case in which the name is stored.
    query.prepare(
        QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE TRIM(RDB$GENERATOR_NAME) = ?"));
    query.addBindValue(generator);
    if (!query.exec())
        throw statementError(QStringLiteral("Sayaç listesi okunamadı: "), query);
    return query.next();
}

} // namespace

RecordLogImport::RecordLogImport(TFrZData& data, OperatorPrompt& prompt)
    : data_(data), prompt_(prompt) {}

QString RecordLogImport::rebuildTableName() {
    // Without this test an empty year table would give the name "_A", and run would go on to build
    // drop statements from empty names.
    if (CurrentDeTable.isEmpty())
        throw AppError(
            QStringLiteral("Bu yılın devriye tablosu belirlenmedi: veritabanı açılmadı."));
    return CurrentDeTable + QStringLiteral("_A");
}

void RecordLogImport::ensureLogTable(const QSqlDatabase& log) {
    // A table without columns counts as missing; an existing LOGKAYIT keeps its rows.
    if (TableSchema::columns(log, QStringLiteral("LOGKAYIT")).isEmpty())
        SqlScriptRunner::run(log, TFrZData::LogKayitYarat());
}

QString RecordLogImport::downloadTimeOf(const QString& fileName) {
    // Skips the two characters "K_" and takes 8 + 1 + 6: "K_20140615_083000.Vlg" gives
    // "20140615_083000". A shorter name gives a shorter or empty text, not an error.
    return fileName.mid(2, 15);
}

QString RecordLogImport::skippedMessage(const RecordLogImportResult& result) {
    if (result.skipped.isEmpty())
        return {};
    // With 13 problems the message has the heading, ten lines and a last line that counts the
    // other 3.
    constexpr int shown = 10;
    QStringList lines{QStringLiteral("Yedek dosyalarının okunamayan bölümleri listeye alınmadı:")};
    for (const BackupSlotProblem& problem : result.skipped.mid(0, shown))
        lines.append(problem.text());
    if (result.skipped.size() > shown)
        lines.append(QStringLiteral("... ve %1 tane daha.").arg(result.skipped.size() - shown));
    return lines.join(QLatin1Char('\n'));
}

RecordLogImportResult RecordLogImport::run() {
    if (LogFolder.isEmpty())
        throw AppError(QStringLiteral("Kayıt yedeklerinin klasörü (Log) belirlenmedi."));
    // Fetched before any table is touched: a missing folder or year table throws while the log
    // database is still as it was.
    const QString rebuildTable = rebuildTableName();
    BusyScope busy(prompt_);
    recreateTables(rebuildTable);

    RecordLogImportResult result;
    const QStringList files = LogFolderFiles(LogFolder, backupPattern);
    // Counts the files found, including those that turn out empty or unreadable.
    result.files = int(files.size());
    importFiles(files, result);
    prompt_.progress(QStringLiteral("İşlem Tamamlandı."), 100);
    return result;
}

void RecordLogImport::recreateTables(const QString& rebuildTable) {
    const QSqlDatabase log = data_.ZConLog();
    // Existence is tested first so that errors need not be ignored: a drop that fails here is a
    // real failure and ends the run.
    dropTableIfPresent(QStringLiteral("LOGKAYIT"), TFrZData::LogKayitSil());
    SqlScriptRunner::run(log, TFrZData::LogKayitYarat());

    data_.setDeSil(QStringLiteral("DROP TABLE ") + CurrentDeTable);
    dropTableIfPresent(CurrentDeTable, data_.DeSil());

    // The rebuild table is scratch: whatever an earlier run left goes, with its
    // generator, which a dropped table leaves behind.
    dropTableIfPresent(rebuildTable, QStringLiteral("DROP TABLE ") + rebuildTable);
    // The name is built from the table's: for a table T_A it is GEN_T_A_KAYITNO. It must match the
    // one used by the script that creates the table.
    dropGeneratorIfPresent(QStringLiteral("GEN_") + rebuildTable + QStringLiteral("_KAYITNO"));
    SqlScriptRunner::run(log, TFrZData::DeScriptFor(rebuildTable));
}

void RecordLogImport::dropTableIfPresent(const QString& table, const QString& dropStatement) {
    const QSqlDatabase log = data_.ZConLog();
    if (!TableSchema::columns(log, table).isEmpty())
        SqlScriptRunner::run(log, dropStatement);
}

void RecordLogImport::dropGeneratorIfPresent(const QString& generator) {
    const QSqlDatabase log = data_.ZConLog();
    if (generatorExists(log, generator))
        SqlScriptRunner::run(log, QStringLiteral("DROP GENERATOR ") + generator);
}

// LOGKAYIT never holds half an import: the rows go through the client
// library's own calls in a transaction of their own, committed once at the end.
void RecordLogImport::importFiles(const QStringList& files, RecordLogImportResult& result) {
    // The inserter works on the transaction and the transaction on the attachment; declared in
    // this order, they are destroyed in reverse.
    BulkAttachment attachment(data_.ZConLog(), writingFailed);
    BulkTransaction transaction(attachment);
    BulkInserter insert(transaction,
                        QStringLiteral("INSERT INTO LOGKAYIT (TARIH, ISLEM, SAAT, DOSYAADI, "
                                       "ACIKLAMA1) VALUES (?, ?, ?, ?, ?)"),
                        writingFailed);
    // Positions 0 and 1 are bound once and keep their values through all inserts, so the rows of
    // one run share the same TARIH and mark. importFile must set just positions 2 to 4.
    insert.parameters().setDayCount(0, DayCountFromDateTime(appClock().now()));
    insert.parameters().setInt32(1, ReimportMark);
    for (int i = 0; i < files.size(); ++i)
        importFile(i, int(files.size()), files[i], insert, result);
    transaction.commit();
}

void RecordLogImport::importFile(int index, int count, const QString& fileName,
                                 BulkInserter& insert, RecordLogImportResult& result) {
    const BackupFileContent content = BackupFileReader::readFile(LogFolder + fileName);
    // Taken over before the early return and before any insert, so a file with both good and bad
    // slots adds its good records and reports the rest.
    result.skipped.append(content.problems);
    if (content.records.isEmpty() && content.problems.isEmpty())
        return; // an empty file: a download that could not set the probe's clock
    // Measured by files already finished: with three files the operator sees 0, 33 and 66, and run
    // reports the 100. `count` cannot be 0, since this is called from the loop over the files.
    const int percent = index * 100 / count;
    prompt_.progress(QStringLiteral("Kayıtlar Okunuyor : %1 / 100").arg(percent), percent);
    BulkParameters& values = insert.parameters();
    // The same for all records of the file, so it is bound once outside the loop.
    values.setText(4, downloadTimeOf(fileName));
    for (const BackupRecord& record : content.records) {
        values.setText(2, record.saat);
        // Position 3 is the column DOSYAADI, which here receives the TOM identifier; what comes
        // from the file's name goes into ACIKLAMA1.
        values.setText(3, record.tomId);
        insert.execute();
        // Counted before the commit; if a later insert throws, run returns no result, so the count
        // of rolled-back rows is not reported.
        ++result.rows;
    }
}
