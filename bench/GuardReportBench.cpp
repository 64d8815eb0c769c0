// The guard report of one month of the tour year (TourYearReads: March 2025,
// about 85 000 reads of five probes), as the report window prepares it:
//
//  first page: from ReportPreparation::prepare's call to its observer's first
//              pagePrepared, when the window shows "Sayfa 1" (goal: below 2 s);
//  prepare:    the whole preparation, every page;
//  fetch:      RecordQueryReader::read of the month's query text, the baseline.
// Median of the rounds, the three alternating on the same database.
#include "BenchSupport.h"
#include "TourYearReads.h"
#include "core/DayCount.h"
#include "core/OperatorPrompt.h"
#include "reporting/PreparationObserver.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportPreparation.h"
#include "storage/RecordQuery.h"
#include "storage/RecordQueryReader.h"

#include <QGuiApplication>

namespace {

constexpr int rounds = 3;

ReportChoices monthChoices() {
    ReportChoices choices;
    choices.kind = ReportKind::Guard;
    choices.start = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
    choices.end = QDateTime(QDate(2025, 3, 31), QTime(23, 59));
    choices.probeText = QStringLiteral("Hepsi...");
    return choices;
}

// Notes the time of the first page from the start of the preparation.
class FirstPageClock : public PreparationObserver {
public:
    FirstPageClock() { timer_.start(); }
    void pagePrepared(int pageCount) override {
        if (pageCount == 1)
            firstPageMs_ = elapsedMs();
    }
    double elapsedMs() const { return static_cast<double>(timer_.nsecsElapsed()) / 1e6; }
    double firstPageMs() const { return firstPageMs_; }

private:
    QElapsedTimer timer_;
    double firstPageMs_ = -1;
};

struct Preparation {
    double firstPageMs = 0;
    double totalMs = 0;
    int pages = 0;
    std::size_t rows = 0;
};

Preparation prepare(TFrZData& data) {
    SilentPrompt silent;
    Preparation run;
    FirstPageClock clock;
    std::optional<ReportResult> result =
        ReportPreparation::prepare(data, monthChoices(), silent, &clock);
    run.totalMs = clock.elapsedMs();
    if (!result || clock.firstPageMs() < 0)
        benchFail(QStringLiteral("the guard report was not prepared"));
    run.firstPageMs = clock.firstPageMs();
    run.pages = result->document->pageCount();
    run.rows = result->listing.rows.size();
    return run;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TourYearReads home;
    TFrZData& data = home.data;

    SilentPrompt silent;
    const ReportChoices choices = monthChoices();
    const QString text = BuildRecordQuery(data, DayCountFromDateTime(choices.start),
                                          DayCountFromDateTime(choices.end), 0, true, silent);
    std::size_t reads = RecordQueryReader::read(data.ZCon(), text).size(); // warm-up
    std::vector<double> fetch;
    std::vector<Preparation> preparations;
    for (int round = 0; round < rounds; ++round) {
        fetch.push_back(timeMs([&] { reads = RecordQueryReader::read(data.ZCon(), text).size(); }));
        preparations.push_back(prepare(data));
    }
    std::vector<double> firstPage;
    std::vector<double> total;
    for (const Preparation& run : preparations) {
        firstPage.push_back(run.firstPageMs);
        total.push_back(run.totalMs);
    }

    const double fetchMs = median(fetch);
    std::printf("seeded a year of reads in %.1f s\n", home.seedMs / 1000);
    std::printf("report: March 2025, %zu reads, %zu rows, %d pages\n", reads,
                preparations.front().rows, preparations.front().pages);
    std::printf("first page, prepare to the first pagePrepared: %.0f ms (median of %d; goal "
                "< 2000 ms)\n",
                median(firstPage), rounds);
    std::printf("prepare, ReportPreparation::prepare of every page: %.0f ms (median of %d)\n",
                median(total), rounds);
    std::printf("fetch, RecordQueryReader::read of the month's query: %.0f ms (median of %d)\n",
                fetchMs, rounds);
    std::printf("ratio first page / fetch: %.2f; prepare / fetch: %.2f\n",
                median(firstPage) / fetchMs, median(total) / fetchMs);
    return 0;
}
