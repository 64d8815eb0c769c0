// The spreadsheet and text exports of the guard report of 1 000 pages (40 000
// detail rows, bench/ThousandPageReport), beside its preparation:
//
//  prepare:  ReportPreparer over the whole report (the baseline);
//  xls:      the Excel 97-2003 workbook written (goal: below 5 s), with the
//            peak resident size while it is written (goal: below 300 MB);
//  xlsx, csv, txt: the other exports of the same pages.
// Median of the rounds; each export's ratio to the preparation.
#include "BenchSupport.h"
#include "ThousandPageReport.h"
#include "reporting/ReportExporter.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace {

constexpr int rounds = 3;

struct Export {
    ExportFormat format;
    const char* name;
};

double exportMs(const ReportDocument& report, ExportFormat format, const QString& path) {
    ExportOutcome outcome;
    const double ms = timeMs([&] { outcome = ReportExporter::write(report, format, path); });
    if (!outcome.ok)
        benchFail(outcome.error);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    const QString keep =
        qEnvironmentVariable("VARDELON_BENCH_KEEP"); // a folder to keep the files in
    const QString base = (keep.isEmpty() ? folder.path() : keep) + QStringLiteral("/rapor");

    std::vector<double> prepareMs;
    std::shared_ptr<const PreparedReport> pages;
    for (int round = 0; round < rounds; ++round)
        prepareMs.push_back(timeMs([&] {
            pages = std::make_shared<const PreparedReport>(ThousandPageReport::prepared());
        }));
    const ReportDocument report(QStringLiteral("Tur Denetim Raporu"), ReportDocument::kDefaultTag,
                                pages);
    std::printf("pages: %d, detail rows: %d\n", report.pageCount(), ThousandPageReport::rowCount);
    std::printf("prepare: %.0f ms (median of %d; the baseline)\n", median(prepareMs), rounds);

    const bool peakReset = resetPeakMemory();
    const long rssBeforeKb = statusKb("VmRSS");
    exportMs(report, ExportFormat::Excel, base + QStringLiteral(".xls"));
    const long peakKb = statusKb("VmHWM");

    const Export exports[] = {{ExportFormat::Excel, "xls"},
                              {ExportFormat::Xlsx, "xlsx"},
                              {ExportFormat::CommaText, "csv"},
                              {ExportFormat::Text, "txt"}};
    for (const Export& format : exports) {
        const QString path = base + QLatin1Char('.') + QLatin1String(format.name);
        std::vector<double> ms;
        for (int round = 0; round < rounds; ++round)
            ms.push_back(exportMs(report, format.format, path));
        std::printf("%s: %.0f ms (median of %d%s), %lld kB, ratio to prepare %.2f\n", format.name,
                    median(ms), rounds,
                    format.format == ExportFormat::Excel ? "; goal: below 5000 ms" : "",
                    QFileInfo(path).size() / 1024, median(ms) / median(prepareMs));
    }
    std::printf("memory: peak %ld MB while writing the xls%s, %ld MB before, the pages held "
                "(goal: peak below 300 MB)\n",
                peakKb / 1024, peakReset ? "" : " (peak of the whole run: could not reset)",
                rssBeforeKb / 1024);
    return 0;
}
