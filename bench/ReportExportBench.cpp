// Writing the guard report of 1 000 pages (ThousandPageReport) out:
//
//  pdf:       PdfExport over every page (goal: below 5 s);
//  mrp write: the report file written whole (goal: below 5 s);
//  mrp read:  the report file read back and checked (goal: below 5 s);
//  prepare:   the report prepared from its rows, the baseline;
//  memory:    the peak resident size while each runs, with the pages held
//             (goal: below 300 MB).
// Median of the rounds, the steps alternating; the memory of each step from a
// run of its own before the rounds. Beside the elapsed time, the processor time
// the process spent, which a machine busy with other work does not inflate.
#include "BenchSupport.h"
#include "ThousandPageReport.h"
#include "reporting/PdfExport.h"
#include "reporting/ReportFile.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <ctime>
#include <functional>

namespace {

constexpr int rounds = 3;

struct Step {
    Step(const char* name, std::function<void()> run) : name(name), run(std::move(run)) {}

    const char* name;
    std::function<void()> run;
    std::vector<double> ms;
    std::vector<double> cpuMs;
    long peakKb = 0;
};

double cpuMsNow() {
    return 1000.0 * double(std::clock()) / CLOCKS_PER_SEC;
}

void check(const ExportOutcome& outcome) {
    if (!outcome.ok)
        benchFail(outcome.error);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    const QString pdfPath = folder.filePath(QStringLiteral("rapor.pdf"));
    const QString mrpPath = folder.filePath(QStringLiteral("rapor.mrp"));

    const ReportDocument report(QStringLiteral("Devriye Raporu"), ReportDocument::kDefaultTag,
                                ThousandPageReport::prepared());
    std::size_t readPages = 0;
    std::vector<Step> steps = {
        {"prepare", [] { ThousandPageReport::prepared(); }},
        {"pdf", [&] { check(PdfExport::write(report, pdfPath)); }},
        {"mrp write", [&] { check(ReportFile::write(report.pages(), mrpPath)); }},
        {"mrp read",
         [&] {
             QString error;
             const std::optional<PreparedReport> read = ReportFile::read(mrpPath, &error);
             if (!read || *read != report.pages())
                 benchFail(error.isEmpty() ? QStringLiteral("the report read back differs")
                                           : error);
             readPages = read->pages.size();
         }},
    };
    const long rssBeforeKb = statusKb("VmRSS");
    bool peakReset = true;
    for (Step& step : steps) {
        peakReset = resetPeakMemory() && peakReset;
        step.run();
        step.peakKb = statusKb("VmHWM");
    }
    for (int round = 0; round < rounds; ++round)
        for (Step& step : steps) {
            const double cpuBefore = cpuMsNow();
            step.ms.push_back(timeMs(step.run));
            step.cpuMs.push_back(cpuMsNow() - cpuBefore);
        }

    std::printf("pages: %d prepared, %zu read back; pdf %lld kB, mrp %lld kB\n", report.pageCount(),
                readPages, QFileInfo(pdfPath).size() / 1024, QFileInfo(mrpPath).size() / 1024);
    const double baselineMs = median(steps[0].ms);
    for (const Step& step : steps) {
        std::printf("%s: %.0f ms (median of %d; goal: below 5000 ms), ratio to prepare %.2f; "
                    "processor %.0f ms\n",
                    step.name, median(step.ms), rounds, median(step.ms) / baselineMs,
                    median(step.cpuMs));
        std::printf("  memory: peak %ld MB%s (goal: below 300 MB)\n", step.peakKb / 1024,
                    peakReset ? "" : " (peak of the run so far: could not reset)");
    }
    std::printf("memory before the steps, the report's pages held: %ld MB\n", rssBeforeKb / 1024);
    return 0;
}
