// The tour compliance summary over the benchmark year (TourYearReads: one tour,
// about a million reads of five probes):
//
//  year:    TourCompliance of the tour from the first to the last day, every
//           day audited on its own (goal: within 1.3 times the baseline, and a
//           peak below 300 MB);
//  audit:   TDMRpTur1 auditing the whole year at once, as the tour-audited
//           report does, the baseline;
//  thirty:  thirty tours with the same plan over one month of those reads, the
//           size of a site that looks after thirty tours (time only).
// Median of the rounds, summary and audit alternating on the same database; the
// peaks from the first run of each, before the rounds.
#include "BenchSupport.h"
#include "TourYearReads.h"
#include "core/OperatorPrompt.h"
#include "reporting/TDMRpTur1.h"
#include "reporting/TourCompliance.h"

#include <QCoreApplication>

namespace {

constexpr int rounds = 3;
constexpr qint32 siteTours = 30;

void auditYear(TFrZData& data) {
    TDMRpTur1 module(data);
    module.TurDenetle(TourAuditVariant::Audited, TourYearReads::openYear(module));
}

ComplianceCounts summarise(TFrZData& data, const std::vector<qint32>& tours, const QDate& first,
                           const QDate& last) {
    SilentPrompt silent;
    TourCompliance compliance(data);
    if (compliance.run(tours, first, last, GuardReadFilter(), silent) !=
        TourCompliance::Outcome::Done)
        benchFail(QStringLiteral("the compliance summary did not finish"));
    return compliance.summary().totals;
}

ComplianceCounts summariseYear(TFrZData& data) {
    return summarise(data, {TourYearReads::tourNo}, TourYearReads::firstDay(),
                     TourYearReads::lastDay());
}

// Tours 2..30 get tour 1's points, starts and tolerances, so each of them audits
// the same reads.
void defineSiteTours(const QSqlDatabase& database) {
    const QStringList statements = {
        QStringLiteral("INSERT INTO TUR (TURNO, AD, TBASMIN, TBASMAX, TSUREMIN, TSUREMAX, NMAX, "
                       "SIRALI) SELECT n.TURNO, 'Tur ' || n.TURNO, t.TBASMIN, t.TBASMAX, "
                       "t.TSUREMIN, t.TSUREMAX, t.NMAX, t.SIRALI FROM TUR t, SiteTours n "
                       "WHERE t.TURNO = 1"),
        QStringLiteral("INSERT INTO TUR1 (TURNO, SIRA, NOKTA, SURE1, SURE2) SELECT n.TURNO, "
                       "t.SIRA, t.NOKTA, t.SURE1, t.SURE2 FROM TUR1 t, SiteTours n WHERE "
                       "t.TURNO = 1"),
        QStringLiteral("INSERT INTO TUR2 (TURNO, SAAT) SELECT n.TURNO, t.SAAT FROM TUR2 t, "
                       "SiteTours n WHERE t.TURNO = 1"),
    };
    QString numbers;
    for (qint32 tour = 2; tour <= siteTours; ++tour)
        numbers += QStringLiteral("%1SELECT %2 AS TURNO FROM RDB$DATABASE")
                       .arg(numbers.isEmpty() ? QString() : QStringLiteral(" UNION ALL "))
                       .arg(tour);
    for (QString statement : statements) {
        statement.replace(QStringLiteral("SiteTours n"), QStringLiteral("(%1) n").arg(numbers));
        QSqlQuery query(database);
        if (!query.exec(statement))
            benchFail(statement + QLatin1Char('\n') + query.lastError().text());
    }
}

std::vector<qint32> allSiteTours() {
    std::vector<qint32> tours;
    for (qint32 tour = 1; tour <= siteTours; ++tour)
        tours.push_back(tour);
    return tours;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TourYearReads home;
    TFrZData& data = home.data;
    auditYear(data); // warm-up: the engine's caches hold the year as in the rounds

    const bool peakReset = resetPeakMemory();
    const double startKb = statusKb("VmRSS");
    const ComplianceCounts totals = summariseYear(data);
    const double summaryPeakKb = statusKb("VmHWM");
    resetPeakMemory();
    auditYear(data);
    const double auditPeakKb = statusKb("VmHWM");

    std::vector<double> summary;
    std::vector<double> audit;
    for (int round = 0; round < rounds; ++round) {
        audit.push_back(timeMs([&] { auditYear(data); }));
        summary.push_back(timeMs([&] { summariseYear(data); }));
    }
    std::printf("the year: %d slots scheduled, %d patrols normal, %d compliant\n", totals.scheduled,
                totals.normal, totals.compliant);
    const double summaryMs = median(summary);
    const double auditMs = median(audit);
    std::printf("compliance summary of the year, day by day: %.0f ms (median of %d)\n", summaryMs,
                rounds);
    std::printf("tour-audited audit of the whole year: %.0f ms (median of %d)\n", auditMs, rounds);
    std::printf("ratio: %.2f (goal < 1.3)\n", summaryMs / auditMs);
    if (peakReset)
        std::printf("peak memory of the summary: %.0f MB (goal < 300 MB; %.0f MB resident when it "
                    "started); of the audit: %.0f MB\n",
                    summaryPeakKb / 1024.0, startKb / 1024.0, auditPeakKb / 1024.0);
    else
        std::printf("peak memory: /proc/self/clear_refs could not be written\n");

    defineSiteTours(data.ZCon());
    data.commitMain();
    const QDate march(2025, 3, 1);
    const QDate marchEnd(2025, 3, 31);
    summarise(data, allSiteTours(), march, marchEnd); // warm-up of the month
    std::vector<double> month;
    for (int round = 0; round < rounds; ++round)
        month.push_back(timeMs([&] { summarise(data, allSiteTours(), march, marchEnd); }));
    std::printf("thirty tours over March (%d tour-days): %.0f ms (median of %d)\n", siteTours * 31,
                median(month), rounds);
    return 0;
}
