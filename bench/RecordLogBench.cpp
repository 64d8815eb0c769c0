// "Güncelle" of the record log: 100 backup files of 1 000 serial slots each read
// back into LOGKAYIT, against the bare cost of the same rows: one prepared INSERT
// in one transaction into a fresh LOGKAYIT, the rows already in memory, through
// the Firebird client library directly (goal: ratio <= 1.3) and through Qt's
// driver. All on the same log database, alternating, median of the rounds.
#include "BenchSupport.h"
#include "EngineLogInserts.h"
#include "core/AppConfig.h"
#include "core/AppPaths.h"
#include "core/DayCount.h"
#include "core/LogFolder.h"
#include "core/OperatorPrompt.h"
#include "logs/BackupFileReader.h"
#include "logs/LogWorkingCopy.h"
#include "logs/RecordLogImport.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/SqlScriptRunner.h"
#include "storage/TFrZData.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int files = 100;
constexpr int slotsPerFile = 1000;
constexpr int rounds = 3;

// The values of one slot that differ from row to row, as text; TARIH and ISLEM are the same for
// all rows and are supplied at the insert.
struct Row {
    QString saat;
    QString tomId;
    QString download;
};

// Packs two decimal digits into one byte, tens in the high half: 45 becomes 4 * 16 + 5 = 0x45.
// Holds for 0 to 99 only.
int bcd(int value) {
    return (value / 10) * 16 + value % 10;
}

// One download per day of 2024 from 1 January, a record every minute from 06:00,
// a few TOMs in turn.
QByteArray backupFile(int day) {
    // Day 0 is 1 January and day 99 is 9 April, so no two files share a date or a name.
    const QDate date = QDate(2024, 1, 1).addDays(day);
    QByteArray bytes;
    bytes.reserve(slotsPerFile * BackupFileReader::SerialSlotSize);
    for (int slot = 0; slot < slotsPerFile; ++slot) {
        // The last slot, 999, falls on minute 1359, which is 22:39, so a file never runs past
        // midnight.
        const int minutes = 6 * 60 + slot;
        const quint32 tom = 0xA1B2C300u + quint32(slot % 40);
        // Fifteen bytes: day, month, two-digit year, hour, minute and second in BCD, then the TOM
        // with its lowest byte first, then five zeros. TOM 0xA1B2C300 is stored as 00 C3 B2 A1.
        const char record[15] = {char(bcd(date.day())),
                                 char(bcd(date.month())),
                                 char(bcd(date.year() % 100)),
                                 char(bcd(minutes / 60)),
                                 char(bcd(minutes % 60)),
                                 char(bcd(slot % 60)),
                                 char(tom & 0xFF),
                                 char((tom >> 8) & 0xFF),
                                 char((tom >> 16) & 0xFF),
                                 char((tom >> 24) & 0xFF),
                                 0,
                                 0,
                                 0,
                                 0,
                                 0};
        bytes.append(record, sizeof record);
    }
    return bytes;
}

// Day 0 gives K_20240101_180000.Vlg. writeBackupFiles() cuts the download stamp out by position,
// 15 characters from index 2 (20240101_180000), so the two must change together.
QString fileName(int day) {
    return QStringLiteral("K_%1_180000.Vlg")
        .arg(QDate(2024, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd")));
}

// Writes the files the import reads and returns their rows for the baselines. The rows come from
// BackupFileReader rather than from the generator, so the baselines insert the texts the program's
// own reader produces.
std::vector<Row> writeBackupFiles() {
    QDir().mkpath(LogFolder);
    std::vector<Row> rows;
    for (int day = 0; day < files; ++day) {
        const QByteArray bytes = backupFile(day);
        QFile file(LogFolder + fileName(day));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write the backup files\n");
            std::exit(1);
        }
        const BackupFileContent content = BackupFileReader::read(bytes, fileName(day));
        for (const BackupRecord& record : content.records)
            rows.push_back({record.saat, record.tomId, fileName(day).mid(2, 15)});
    }
    return rows;
}

// Drops the table before creating it, so LOGKAYIT has to exist already; the warm-up import in
// main() sees to that for the first round.
void freshLogTable(const QSqlDatabase& log) {
    SqlScriptRunner::run(log, TFrZData::LogKayitSil());
    SqlScriptRunner::run(log, TFrZData::LogKayitYarat());
}

// Converts the texts to UTF-8, the connection's character set, before any clock starts, so the
// client library's time holds no conversion.
std::vector<EngineLogInserts::SlotRow> engineRows(const std::vector<Row>& rows) {
    std::vector<EngineLogInserts::SlotRow> converted;
    converted.reserve(rows.size());
    for (const Row& row : rows)
        converted.push_back({row.saat.toUtf8(), row.tomId.toUtf8(), row.download.toUtf8()});
    return converted;
}

// Timed as a whole by main(): opening the transaction, preparing, inserting and committing all
// count.
void qtInsert(const QSqlDatabase& log, const std::vector<Row>& rows) {
    QSqlDatabase db = log;
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO LOGKAYIT (TARIH, ISLEM, SAAT, DOSYAADI, ACIKLAMA1) "
                                  "VALUES (?, ?, ?, ?, ?)"));
    // Positions 0 and 1 are bound once and keep their values from one exec() to the next; the loop
    // rebinds only the three that change.
    insert.bindValue(0, QDateTime::currentDateTime());
    insert.bindValue(1, RecordLogImport::ReimportMark);
    for (const Row& row : rows) {
        insert.bindValue(2, row.saat);
        insert.bindValue(3, row.tomId);
        insert.bindValue(4, row.download);
        if (!insert.exec()) {
            std::fprintf(stderr, "baseline insert failed\n");
            std::exit(1);
        }
    }
    // Releases the statement before the transaction it ran in is committed.
    insert.finish();
    db.commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    LogBenchHome home;
    TFrZData& data = home.data;
    const std::vector<Row> rows = writeBackupFiles();
    const std::vector<EngineLogInserts::SlotRow> slotRows = engineRows(rows);
    const QString logPath = AppConfig.VeriTabani + LogDbName;
    // Taken once, so every row of every client library round carries the same TARIH.
    const double now = DayCountFromDateTime(QDateTime::currentDateTime());
    SilentPrompt silent;

    // Has to come before the loop, whose first step drops the table this run leaves behind.
    RecordLogImport(data, silent).run(); // warm-up; leaves LOGKAYIT in place
    std::vector<double> import;
    std::vector<double> engine;
    std::vector<double> qt;
    // Overwritten in each round, so the report shows the row count of the last import.
    int imported = 0;
    for (int round = 0; round < rounds; ++round) {
        // Both baselines start from an empty table, and the rebuilding stays outside their clocks:
        // intoLogKayit() returns its own time, and timeMs() below wraps qtInsert() alone. The
        // import runs last and finds the rows of the Qt baseline in place.
        freshLogTable(data.ZConLog());
        engine.push_back(
            EngineLogInserts::intoLogKayit(logPath, now, RecordLogImport::ReimportMark, slotRows));
        freshLogTable(data.ZConLog());
        qt.push_back(timeMs([&] { qtInsert(data.ZConLog(), rows); }));
        import.push_back(timeMs([&] { imported = RecordLogImport(data, silent).run().rows;
    }));
}

// With three rounds the median is the middle time, so one round disturbed by other work on the
// machine doesn't move the result.
const double importMs = median(import);
const double engineMs = median(engine);
const double qtMs = median(qt);
std::printf("Güncelle, %d files x %d slots (%d rows): %.0f ms (median of %d)\n", files,
            slotsPerFile, imported, importMs, rounds);
std::printf("baseline, the same rows through the client library's prepared INSERT in one "
            "transaction: %.0f ms\n",
            engineMs);
// An import of 1300 ms against 1000 ms for the client library gives 1.30, just within the goal.
// The ratio is only printed; the exit code stays 0 either way.
std::printf("  Güncelle / client library: ratio %.2f (goal <= 1.3)\n", importMs / engineMs);
std::printf("Qt's driver, the same rows, prepared INSERT with bound values: %.0f ms\n", qtMs);
std::printf("  Güncelle / Qt's driver: ratio %.2f\n", importMs / qtMs);
return 0;
}
