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
//      record, 7 reports out and 1 in (goal: ratio < 1.1).
#include "TenThousandRecordDownload.h"
#include "core/AppConfig.h"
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
    return 0;
}
