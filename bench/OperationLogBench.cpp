// The operation-log viewer's rebuild of LOG from the day files: ten years of
// day files (3 650 files of 100 entries, 365 000 entries), read, parsed and
// inserted with one prepared statement in one transaction, against two
// baselines that insert the same rows, already converted, into a fresh LOG
// table: the Firebird client library directly (goal: ratio <= 1.3) and Qt's
// driver with bound values.
#include "BenchSupport.h"
#include "DayLogFiles.h"
#include "EngineLogInserts.h"
#include "core/AppConfig.h"
#include "core/AppPaths.h"
#include "core/LogFolder.h"
#include "logs/LogWorkingCopy.h"
#include "logs/OperationLogRow.h"
#include "logs/OperationLogTable.h"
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
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Days = 3650;
constexpr int EntriesPerDay = 100;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// The rows of the day files as bound values, made before the baseline's clock
// starts.
std::vector<QVariantList> convertedRows(const QString& folder) {
    std::vector<QVariantList> rows;
    rows.reserve(Days * EntriesPerDay);
    for (const OperationLogRow& row : DayLogFiles::rows(folder))
        rows.push_back({row.tarihTimestamp(), row.ISLEM, row.SONUC, row.SAAT, row.ADET, row.SAHA1,
                        row.SAHA2, row.SAHA3, row.SAHA4});
    return rows;
}

void freshLogTable(const QSqlDatabase& log) {
    try {
        SqlScriptRunner::run(log, TFrZData::LogSil());
    } catch (...) {
    }
    SqlScriptRunner::run(log, TFrZData::LogYarat());
}

double engineInsert(const QSqlDatabase& log, const std::vector<EngineLogInserts::LogRow>& rows) {
    freshLogTable(log);
    return EngineLogInserts::intoLog(AppConfig.VeriTabani + LogDbName, rows);
}

double qtInsert(const QSqlDatabase& log, const std::vector<QVariantList>& rows) {
    QSqlDatabase db = log;
    freshLogTable(db);
    return timeMs([&] {
        if (!db.transaction())
            fail("baseline transaction failed");
        QSqlQuery insert(db);
        if (!insert.prepare(QStringLiteral("INSERT INTO LOG (TARIH, ISLEM, SONUC, SAAT, ADET, "
                                           "SAHA1, SAHA2, SAHA3, SAHA4) VALUES (?, ?, ?, ?, ?, "
                                           "?, ?, ?, ?)")))
            fail("baseline prepare failed");
        for (const QVariantList& row : rows) {
            for (int i = 0; i < row.size(); ++i)
                insert.bindValue(i, row[i]);
            if (!insert.exec())
                fail("baseline insert failed");
        }
        if (!db.commit())
            fail("baseline commit failed");
    });
}

int count(const QSqlDatabase& log) {
    QSqlQuery query(log);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM LOG")) || !query.next())
        fail("cannot count LOG");
    return query.value(0).toInt();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    LogBenchHome home;
    TFrZData& data = home.data;

    DayLogFiles::write(LogFolder, QDate(2004, 1, 1), Days, EntriesPerDay);
    const std::vector<QVariantList> rows = convertedRows(LogFolder);
    const std::vector<EngineLogInserts::LogRow> engineRows =
        EngineLogInserts::logRows(DayLogFiles::rows(LogFolder));
    std::printf("%d day files, %zu entries\n", Days, rows.size());

    // Two rounds each, alternating, the better of each counted: the first
    // round also warms the file cache and the database pages.
    double rebuildMs = 1e300;
    double engineMs = 1e300;
    double qtMs = 1e300;
    for (int round = 0; round < 2; ++round) {
        engineMs = std::min(engineMs, engineInsert(data.ZConLog(), engineRows));
        if (count(data.ZConLog()) != int(rows.size()))
            fail("the client library stored a different number of rows");
        qtMs = std::min(qtMs, qtInsert(data.ZConLog(), rows));
        if (count(data.ZConLog()) != int(rows.size()))
            fail("Qt's driver stored a different number of rows");
        OperationLogTable::Result result;
        rebuildMs = std::min(rebuildMs, timeMs([&] {
                                 result = OperationLogTable(data.ZConLog()).rebuild(LogFolder);
                             }));
        if (result.rows != int(rows.size()) || count(data.ZConLog()) != result.rows)
            fail("the rebuild stored a different number of rows");
    }

    const double perRow = 1000.0 / double(rows.size());
    std::printf("rebuild of LOG (read, parse, insert): %.0f ms (%.1f us an entry)\n", rebuildMs,
                rebuildMs * perRow);
    std::printf("baseline, the client library's prepared INSERT of the same rows in one "
                "transaction: %.0f ms (%.1f us a row)\n",
                engineMs, engineMs * perRow);
    std::printf("  rebuild / client library: ratio %.2f (goal <= 1.3)\n", rebuildMs / engineMs);
    std::printf("Qt's driver, prepared INSERT with bound values, one transaction: %.0f ms (%.1f us "
                "a row)\n",
                qtMs, qtMs * perRow);
    std::printf("  rebuild / Qt's driver: ratio %.2f\n", rebuildMs / qtMs);
    return 0;
}
