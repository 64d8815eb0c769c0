// "Güncelle" of the record log: 100 backup files of 1 000 serial slots each read
// back into LOGKAYIT, against the bare cost of the same rows: one prepared INSERT
// in one transaction into a fresh LOGKAYIT, the rows already in memory (goal:
// ratio <= 1.5). Both on the same log database, alternating, median of the rounds.
#include "BenchSupport.h"
#include "core/AppConfig.h"
#include "core/AppPaths.h"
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

struct Row {
    QString saat;
    QString tomId;
    QString download;
};

int bcd(int value) {
    return (value / 10) * 16 + value % 10;
}

// One download per day of 2024 from 1 January, a record every minute from 06:00,
// a few TOMs in turn.
QByteArray backupFile(int day) {
    const QDate date = QDate(2024, 1, 1).addDays(day);
    QByteArray bytes;
    bytes.reserve(slotsPerFile * BackupFileReader::SerialSlotSize);
    for (int slot = 0; slot < slotsPerFile; ++slot) {
        const int minutes = 6 * 60 + slot;
        const quint32 tom = 0xA1B2C300u + quint32(slot % 40);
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

QString fileName(int day) {
    return QStringLiteral("K_%1_180000.Vlg")
        .arg(QDate(2024, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd")));
}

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

void freshLogTable(const QSqlDatabase& log) {
    SqlScriptRunner::run(log, TFrZData::LogKayitSil());
    SqlScriptRunner::run(log, TFrZData::LogKayitYarat());
}

void baselineInsert(const QSqlDatabase& log, const std::vector<Row>& rows) {
    QSqlDatabase db = log;
    db.transaction();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO LOGKAYIT (TARIH, ISLEM, SAAT, DOSYAADI, ACIKLAMA1) "
                                  "VALUES (?, ?, ?, ?, ?)"));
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
    insert.finish();
    db.commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    LogBenchHome home;
    TFrZData& data = home.data;
    const std::vector<Row> rows = writeBackupFiles();
    SilentPrompt silent;

    RecordLogImport(data, silent).run(); // warm-up; leaves LOGKAYIT in place
    std::vector<double> import;
    std::vector<double> baseline;
    int imported = 0;
    for (int round = 0; round < rounds; ++round) {
        freshLogTable(data.ZConLog());
        baseline.push_back(timeMs([&] { baselineInsert(data.ZConLog(), rows); }));
        import.push_back(timeMs([&] { imported = RecordLogImport(data, silent).run().rows;
    }));
}

printAgainstBaseline(QStringLiteral("Güncelle, %1 files x %2 slots (%3 rows)")
                         .arg(files)
                         .arg(slotsPerFile)
                         .arg(imported),
                     median(import),
                     QStringLiteral("baseline, same rows, one prepared INSERT in one transaction"),
                     median(baseline), rounds);
return 0;
}
