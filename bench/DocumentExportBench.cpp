// The document and metafile exports of the guard report of 1 000 pages
// (ThousandPageReport): HTML (one page), RTF (one document), WMF and EMF (one
// file per sheet, 1 000 each), each timed from the prepared pages to the files
// on disk, with the peak resident size while it runs.
//
//  baseline: every text of the same pages written as UTF-8 lines into one file,
//            the least any of these writers has to do.
// Median of the rounds; the ratio of each format to the baseline.
#include "BenchSupport.h"
#include "ThousandPageReport.h"
#include "reporting/ReportExporter.h"

#include <QGuiApplication>
#include <QSaveFile>

namespace {

constexpr int rounds = 3;

void writeTexts(const ReportDocument& report, const QString& path) {
    QByteArray bytes;
    for (const PreparedPage& page : report.pages().pages)
        for (const Primitive& primitive : page.primitives)
            if (const auto* text = std::get_if<TextRun>(&primitive))
                bytes += text->text.toUtf8() + '\n';
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        benchFail(QStringLiteral("baseline not written: %1").arg(path));
}

qint64 totalSize(const QStringList& files) {
    qint64 size = 0;
    for (const QString& file : files)
        size += QFileInfo(file).size();
    return size;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const ReportDocument report(QStringLiteral("Bekçi Raporu"), ReportDocument::kDefaultTag,
                                ThousandPageReport::prepared());
    std::printf("pages: %d\n", report.pageCount());

    std::vector<double> baselineMs;
    for (int round = 0; round < rounds; ++round)
        baselineMs.push_back(timeMs([&] { writeTexts(report, dir.filePath("metin.txt")); }));
    std::printf("baseline (texts as lines): %.0f ms (median of %d)\n", median(baselineMs), rounds);

    for (const ExportFormat format :
         {ExportFormat::Html, ExportFormat::Rtf, ExportFormat::Wmf, ExportFormat::Emf}) {
        const ExportFormatInfo& info = ExportFormats::info(format);
        const QString path = dir.filePath(QStringLiteral("rapor") + info.extension);
        ExportOutcome outcome;
        const bool peakReset = resetPeakMemory();
        const long beforeKb = statusKb("VmRSS");
        std::vector<double> ms;
        for (int round = 0; round < rounds; ++round) {
            ms.push_back(timeMs([&] { outcome = ReportExporter::write(report, format, path); }));
            if (!outcome.ok)
                benchFail(outcome.error);
        }
        std::printf("%s: %.0f ms (median of %d), %lld files, %.1f MB; ratio to baseline %.1f; "
                    "memory: peak %ld MB%s, %ld MB before\n",
                    info.name, median(ms), rounds, static_cast<long long>(outcome.files.size()),
                    totalSize(outcome.files) / 1048576.0, median(ms) / median(baselineMs),
                    statusKb("VmHWM") / 1024, peakReset ? "" : " (of the whole run)",
                    beforeKb / 1024);
    }
    return 0;
}
