// The report engine over a guard report of 1 000 pages: 40 000 detail rows of
// six texts, a group of 40 rows per page (its header starts a new page, its
// footer counts the group), page and column headers, and a page footer with the
// page number, the page count and the date.
//
//  prepare:  ReportPreparer from the first row to the last page, the page count
//            filled in, the checkpoint names measured (goal: below 5 s);
//  texts:    the same rows' texts made without any layout (the baseline);
//  memory:   the peak resident size while a preparation runs and its pages are
//            held (goal: below 300 MB), with the size before it.
// Median of the rounds, the two alternating.
#include "BenchSupport.h"
#include "ThousandPageReport.h"
#include "reporting/ReportFonts.h"
#include "reporting/ReportPreparer.h"

#include <QGuiApplication>

namespace {

constexpr int rounds = 3;
std::size_t prepareOnce() {
    return ThousandPageReport::prepared().pages.size();
}

std::size_t textsOnce() {
    std::vector<QStringList> rows;
    rows.reserve(ThousandPageReport::rowCount);
    for (int row = 0; row < ThousandPageReport::rowCount; ++row)
        rows.push_back(ThousandPageReport::rowTexts(row));
    return rows.size();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::printf("font: %s (Turkish letters %s)\n", qPrintable(ReportFonts::family()),
                ReportFonts::coversTurkish(ReportFonts::family()) ? "covered" : "NOT covered");

    const long rssBeforeKb = statusKb("VmRSS");
    const bool peakReset = resetPeakMemory();
    std::size_t pages = prepareOnce();
    const long peakKb = statusKb("VmHWM");

    std::vector<double> prepareMs, textsMs;
    for (int round = 0; round < rounds; ++round) {
        prepareMs.push_back(timeMs([&] { pages = prepareOnce(); }));
        textsMs.push_back(timeMs([] { textsOnce(); }));
    }
    std::printf("pages: %zu, detail rows: %d\n", pages, ThousandPageReport::rowCount);
    std::printf("prepare: %.0f ms (median of %d; goal: below 5000 ms)\n", median(prepareMs),
                rounds);
    std::printf("texts: %.0f ms (median of %d)\n", median(textsMs), rounds);
    std::printf("ratio: %.2f\n", median(prepareMs) / median(textsMs));
    std::printf("memory: peak %ld MB while preparing%s, %ld MB before (goal: peak below 300 MB)\n",
                peakKb / 1024, peakReset ? "" : " (peak of the whole run: could not reset)",
                rssBeforeKb / 1024);
    return 0;
}
