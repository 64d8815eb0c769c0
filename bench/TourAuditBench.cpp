// The tour audit over the year of one tour (TourYearReads: about a million
// reads in DE2025).
//
//  raw:    the client library (fbclient) on a connection of its own fetching
//          the same ordered query row by row, nothing of the program in
//          between: the baseline;
//  fetch:  RecordQueryReader::read of the year's query text (the bare cost of
//          the rows; goal: fetch / raw below 1.3);
//  audit:  TDMRpTur1 from the tour to the results: the plan, the reads streamed
//          with their names shared, the views, TurDenetle (goal: audit / fetch
//          below 1.5, audit / raw below 1.5);
//  engine: TurDenetle alone;
//  memory: the peak resident size while the first audit runs (goal: below
//          300 MB), with the size before it.
// Median of the rounds, fetch and audit alternating on the same database.
#include "BenchSupport.h"
#include "EngineFetch.h"
#include "TourYearReads.h"
#include "core/AppConfig.h"
#include "core/OperatorPrompt.h"
#include "reporting/TDMRpTur1.h"
#include "storage/RecordQuery.h"
#include "storage/RecordQueryReader.h"
#include "storage/TFrZData.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <vector>

namespace {

constexpr int rounds = 3;

struct AuditRun {
    double loadMs = 0;
    double engineMs = 0;
    std::size_t reads = 0;
    std::size_t patrols = 0;
    std::size_t readRecords = 0;    // _Kayit records of all patrols
    std::size_t recordCapacity = 0; // the slots their vectors hold
    long residentAfterLoadKb = 0;   // the reads and their views held
    long peakOfLoadKb = 0;
};

AuditRun audit(TFrZData& data) {
    TDMRpTur1 module(data);
    AuditRun run;
    TourAuditPeriod period;
    run.loadMs = timeMs([&] { period = TourYearReads::openYear(module); });
    run.residentAfterLoadKb = statusKb("VmRSS");
    run.peakOfLoadKb = statusKb("VmHWM");
    run.engineMs = timeMs([&] { module.TurDenetle(TourAuditVariant::Audited, period); });
    run.reads = module.views().reads().size();
    run.patrols = module.audit().BekciListesi().size();
    for (const _BekciKayit& patrol : module.audit().BekciListesi()) {
        run.readRecords += patrol.Kayitlar.size();
        run.recordCapacity += patrol.Kayitlar.capacity();
    }
    return run;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TourYearReads home;
    TFrZData& data = home.data;

    // The same text the audit reads: from the period's start to its reads end.
    TDMRpTur1 planOnly(data);
    planOnly.openTour(TourYearReads::tourNo);
    const TourAuditPeriod period =
        planOnly.period(TourYearReads::firstDay(), TourYearReads::lastDay());
    SilentPrompt silent;
    const QString text = BuildRecordQuery(data, AuditTimeToDayCount(period.start),
                                          AuditTimeToDayCount(period.readsEnd), 0, true, silent);
    std::size_t rows = 0;
    RecordQueryReader::forEach(data.ZCon(), text, [&](const PatrolRead&) { ++rows; }); // warm-up

    const long rssBeforeKb = statusKb("VmRSS");
    const bool peakReset = resetPeakMemory();
    const long rssAtResetKb = statusKb("VmRSS");
    std::vector<AuditRun> audits{audit(data)};
    const long peakKb = statusKb("VmHWM");

    const QByteArray rawText = RecordQueryReader::orderedText(text).toUtf8();
    const QString databasePath = AppConfig.VeriTabani + MainDbName;
    std::vector<double> raw;
    std::vector<double> fetch;
    std::vector<double> auditTotal;
    std::vector<double> engine;
    for (int round = 0; round < rounds; ++round) {
        const EngineFetch rawFetch = EngineFetch::run(databasePath, rawText);
        if (std::size_t(rawFetch.rows) != rows)
            benchFail(QStringLiteral("the client library read %1 rows").arg(rawFetch.rows));
        raw.push_back(rawFetch.ms);
        fetch.push_back(timeMs([&] { rows = RecordQueryReader::read(data.ZCon(), text).size(); }));
        if (round > 0)
            audits.push_back(audit(data));
    }
    for (const AuditRun& run : audits) {
        auditTotal.push_back(run.loadMs + run.engineMs);
        engine.push_back(run.engineMs);
    }

    const double rawMs = median(raw);
    const double fetchMs = median(fetch);
    const double auditMs = median(auditTotal);
    std::printf("seeded %zu reads (5 probes x 365 days x 48 starts) in %.1f s\n", rows,
                home.seedMs / 1000);
    std::printf("raw fetch, the client library on the same ordered query: %.0f ms (median of "
                "%d)\n",
                rawMs, rounds);
    std::printf("fetch, RecordQueryReader::read of the year's query: %.0f ms (median of %d)\n",
                fetchMs, rounds);
    std::printf("ratio fetch / raw fetch: %.2f (goal < 1.3)\n", fetchMs / rawMs);
    std::printf("audit, TDMRpTur1 open + streamed reads + TurDenetle: %.0f ms (median of %d; "
                "%zu reads, %zu patrols)\n",
                auditMs, rounds, audits.front().reads, audits.front().patrols);
    std::printf("  of which the engine, TurDenetle alone: %.0f ms\n", median(engine));
    std::printf("ratio audit / fetch: %.2f (goal < 1.5)\n", auditMs / fetchMs);
    std::printf("ratio audit / raw fetch: %.2f (goal < 1.5)\n", auditMs / rawMs);
    if (peakReset) {
        const AuditRun& first = audits.front();
        std::printf("peak memory of the first audit: %.0f MB (goal < 300 MB; %.0f MB resident "
                    "when it started, %.0f MB before giving freed memory back)\n",
                    peakKb / 1024.0, rssAtResetKb / 1024.0, rssBeforeKb / 1024.0);
        std::printf("  reads loaded: %.0f MB resident, %.0f MB peak while loading; the results "
                    "add the rest\n",
                    first.residentAfterLoadKb / 1024.0, first.peakOfLoadKb / 1024.0);
        constexpr double mb = 1024.0 * 1024.0;
        std::printf("  read records of the patrols: %zu, %.0f MB, in vectors of %.0f MB "
                    "capacity\n",
                    first.readRecords, first.readRecords * sizeof(_Kayit) / mb,
                    first.recordCapacity * sizeof(_Kayit) / mb);
    } else
        std::printf("peak memory: /proc/self/clear_refs could not be written\n");
    return 0;
}
