// The patrol-record download end to end: the program's USB link over the
// simulator's socket, PatrolDownload with its backup file, rows and marking.
//  (a) 10 000 records from a simulator answering at once: the total, the part
//      spent storing (from the clock set to the end: backup file forced to disk,
//      definitions, rows, directions, commit, log, marking), and that part
//      against the baseline: the same rows inserted with one prepared statement
//      per table in one transaction and committed, on a fresh database of its own
//      (goal: ratio < 1.5);
//  (b) the same download from a simulator paced at the probe's USB speed (one
//      report a millisecond): the total against the wire minimum of 8 ms per
//      record, 7 reports out and 1 in (goal: ratio < 1.1);
//  (c) the store alone: PatrolRecordStore::store of the same 10 000 records
//      (definitions looked up, earlier rows checked, rows written, the
//      vehicles' directions numbered again, committed) against the engine's own
//      speed: the Firebird client library (fbclient) inserting the same rows
//      with one prepared INSERT per table in one transaction and committing
//      them (goal: ratio < 2).
#include "IscConnection.h"
#include "IscStatement.h"
#include "TenThousandRecordDownload.h"
#include "core/AppConfig.h"
#include "core/DayCount.h"
#include "core/OperatorPrompt.h"
#include "operations/PatrolRecordStore.h"
#include "storage/DatabaseSettings.h"
#include "storage/FirebirdTime.h"
#include "storage/SqlNames.h"
#include "storage/TFrZData.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <vector>

namespace {

constexpr int records = TenThousandRecordDownload::records;
constexpr int rounds = 3;
constexpr double usbReportMs = 1.0;
constexpr int usbReportsPerRecord = 8;

// The same rows as the download writes, by plain prepared inserts.
double baselineInserts() {
    TenThousandRecordDownload::Home home;
    const QSqlDatabase main = home.data.ZCon();
    return timeMs([&] {
        QSqlQuery patrol(main);
        QSqlQuery vehicle(main);
        patrol.prepare(QStringLiteral("INSERT INTO %1 (KALEMNO, ZAMAN, TIP, SICIL) "
                                      "VALUES (?, ?, ?, ?)")
                           .arg(SqlNames::tableIdentifier(CurrentDeTable)));
        vehicle.prepare(QStringLiteral("INSERT INTO %1 (SICIL, ZAMAN, KALEMNO) VALUES (?, ?, ?)")
                            .arg(SqlNames::tableIdentifier(CurrentArTable)));
        for (int i = 0; i < records; ++i) {
            const TenThousandRecordDownload::Definition definition =
                TenThousandRecordDownload::definitionOf(i);
            if (definition.tip == 0)
                continue;
            QSqlQuery& insert = definition.tip == 4 ? vehicle : patrol;
            if (definition.tip == 4) {
                insert.bindValue(0, definition.sicil);
                insert.bindValue(1, TenThousandRecordDownload::recordTime(i));
                insert.bindValue(2, TenThousandRecordDownload::probeNumber);
            } else {
                insert.bindValue(0, TenThousandRecordDownload::probeNumber);
                insert.bindValue(1, TenThousandRecordDownload::recordTime(i));
                insert.bindValue(2, definition.tip);
                insert.bindValue(3, definition.sicil);
            }
            if (!insert.exec())
                benchFail(insert.lastError().text());
        }
        home.data.commitMain();
    });
}

// The rows of the 10 000 records as the client library takes them: patrol rows
// of DE (KALEMNO, ZAMAN, TIP, SICIL) and vehicle movements of AR (SICIL, ZAMAN,
// KALEMNO); the undefined TOMs' records make no row.
struct EngineRows {
    struct Row {
        ISC_TIMESTAMP zaman;
        short tip;
        double sicil;
    };
    std::vector<Row> patrol;
    std::vector<Row> vehicle;
};

EngineRows engineRows() {
    EngineRows rows;
    for (int i = 0; i < records; ++i) {
        const TenThousandRecordDownload::Definition definition =
            TenThousandRecordDownload::definitionOf(i);
        if (definition.tip == 0)
            continue;
        const ISC_TIMESTAMP zaman = FirebirdTime::timestamp(
            DayCountToMsecs(DayCountFromDateTime(TenThousandRecordDownload::recordTime(i))));
        (definition.tip == 4 ? rows.vehicle : rows.patrol)
            .push_back({zaman, short(definition.tip), double(definition.sicil)});
    }
    return rows;
}

QByteArray insertText(const QString& table, const QString& columns, const QString& values) {
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(SqlNames::tableIdentifier(table), columns, values)
        .toUtf8();
}

// Each of `rows` into `row`, which the statement's parameters point at, and executed.
void executeEach(IscStatement& insert, EngineRows::Row& row,
                 const std::vector<EngineRows::Row>& rows) {
    for (const EngineRows::Row& next : rows) {
        row = next;
        insert.execute();
    }
}

double engineStore(const EngineRows& rows) {
    TenThousandRecordDownload::Home home;
    IscConnection connection(AppConfig.VeriTabani + MainDbName, DatabaseSettings::userName(),
                             DatabaseSettings::password());
    const QByteArray patrolText = insertText(
        CurrentDeTable, QStringLiteral("KALEMNO, ZAMAN, TIP, SICIL"), QStringLiteral("?, ?, ?, ?"));
    const QByteArray vehicleText = insertText(
        CurrentArTable, QStringLiteral("SICIL, ZAMAN, KALEMNO"), QStringLiteral("?, ?, ?"));
    const short kalemNo = TenThousandRecordDownload::probeNumber;
    return timeMs([&] {
        connection.begin();
        EngineRows::Row row{};
        IscStatement patrol(connection, patrolText.constData());
        patrol.bind(0, SQL_SHORT, kalemNo);
        patrol.bind(1, SQL_TIMESTAMP, row.zaman);
        patrol.bind(2, SQL_SHORT, row.tip);
        patrol.bind(3, SQL_DOUBLE, row.sicil);
        executeEach(patrol, row, rows.patrol);
        IscStatement vehicle(connection, vehicleText.constData());
        vehicle.bind(0, SQL_DOUBLE, row.sicil);
        vehicle.bind(1, SQL_TIMESTAMP, row.zaman);
        vehicle.bind(2, SQL_SHORT, kalemNo);
        executeEach(vehicle, row, rows.vehicle);
        connection.commit();
    });
}

double programStore(const QList<PatrolRecord>& patrolRecords, const EngineRows& rows) {
    TenThousandRecordDownload::Home home;
    SilentPrompt silent;
    PatrolStoreResult result;
    const double ms = timeMs([&] {
        result = PatrolRecordStore(home.data, silent)
                     .store(patrolRecords, TenThousandRecordDownload::probeNumber);
    });
    if (result.stored != int(rows.patrol.size()) ||
        result.vehicleMovements != int(rows.vehicle.size()))
        benchFail(QStringLiteral("the store wrote %1 patrol rows and %2 movements")
                      .arg(result.stored)
                      .arg(result.vehicleMovements));
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchHome benchHome;

    std::vector<double> totals;
    std::vector<double> storing;
    std::vector<double> baselines;
    for (int round = 0; round < rounds; ++round) {
        const TenThousandRecordDownload::Times times = TenThousandRecordDownload::run({});
        totals.push_back(times.totalMs);
        storing.push_back(times.storingMs);
        baselines.push_back(baselineInserts());
    }
    std::printf("(a) USB download of %d records, simulator unpaced, median of %d rounds\n", records,
                rounds);
    std::printf("    total %.0f ms, storing %.0f ms\n", median(totals), median(storing));
    std::printf("    baseline: the same rows by prepared inserts, one transaction: %.0f ms\n",
                median(baselines));
    std::printf("    storing / baseline: ratio %.2f (goal < 1.5)\n",
                median(storing) / median(baselines));

    const TenThousandRecordDownload::Times paced =
        TenThousandRecordDownload::run({QStringLiteral("--pace")});
    const double wireMs = records * usbReportsPerRecord * usbReportMs;
    std::printf("(b) USB download of %d records, simulator paced at one report a millisecond\n",
                records);
    std::printf("    total %.0f ms (storing %.0f ms)\n", paced.totalMs, paced.storingMs);
    std::printf("    wire minimum %.0f ms (8 ms a record): ratio %.3f (goal < 1.1)\n", wireMs,
                paced.totalMs / wireMs);

    const QList<PatrolRecord> patrolRecords = TenThousandRecordDownload::patrolRecords();
    const EngineRows rows = engineRows();
    std::vector<double> stores;
    std::vector<double> engine;
    for (int round = 0; round < rounds; ++round) {
        stores.push_back(programStore(patrolRecords, rows));
        engine.push_back(engineStore(rows));
    }
    std::printf("(c) PatrolRecordStore::store of the %d records (%zu patrol rows, %zu vehicle "
                "movements), median of %d rounds\n",
                records, rows.patrol.size(), rows.vehicle.size(), rounds);
    std::printf("    store %.0f ms\n", median(stores));
    std::printf("    client library (fbclient), the same rows by one prepared INSERT per table, "
                "one transaction: %.0f ms\n",
                median(engine));
    std::printf("    store / client library: ratio %.2f (goal < 2)\n",
                median(stores) / median(engine));
    return 0;
}
