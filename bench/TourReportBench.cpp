// The tour-audited report of a year of one tour (TourYearReads: about a million
// reads, 87 600 patrols), as the report window prepares and saves it:
//
//  prepare: ReportPreparation::prepare end to end: the query, the audit and the
//           pages (goal: within 2 times the audit alone);
//  audit:   TDMRpTur1 from the tour to TurDenetle's results, the baseline;
//  pdf:     ReportExporter::write of the prepared report as PDF;
//  memory:  the peak resident size of the first preparation (goal: below
//           600 MB), the size with its result held and after the result is
//           dropped, beside the size with the audit alone held: the
//           preparation frees its audit before it returns.
// Median of the rounds, preparation and audit alternating on the same database;
// the memory from the first preparation, before the rounds.
#include "BenchSupport.h"
#include "TourYearReads.h"
#include "core/OperatorPrompt.h"
#include "reporting/ReportExporter.h"
#include "reporting/ReportPreparation.h"
#include "reporting/TDMRpTur1.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace {

constexpr int rounds = 3;

ReportChoices yearChoices(bool listRows = false) {
    ReportChoices choices;
    choices.kind = ReportKind::TourAudited;
    choices.start = QDateTime(TourYearReads::firstDay(), QTime(0, 0));
    choices.end = QDateTime(TourYearReads::lastDay(), QTime(23, 59));
    choices.probeText = QStringLiteral("Hepsi...");
    choices.tour = TourYearReads::tourNo;
    choices.tourText = QStringLiteral("%1 ; Yıllık Tur").arg(TourYearReads::tourNo);
    // The report window prepares pages only; the command line's --json lists the rows too.
    choices.listRows = listRows;
    return choices;
}

ReportResult prepare(TFrZData& data, bool listRows = false) {
    SilentPrompt silent;
    std::optional<ReportResult> result =
        ReportPreparation::prepare(data, yearChoices(listRows), silent);
    if (!result)
        benchFail(QStringLiteral("the tour-audited report was not prepared"));
    return std::move(*result);
}

// TDMRpTur1 and TurDenetle as the audit benchmark runs them, with no report.
void auditAlone(TFrZData& data) {
    TDMRpTur1 module(data);
    const TourAuditPeriod period = TourYearReads::openYear(module);
    module.TurDenetle(TourAuditVariant::Audited, period);
}

double mb(long kb) {
    return kb / 1024.0;
}

// The resident size once what was freed has gone back to the system.
long residentKb() {
    malloc_trim(0);
    return statusKb("VmRSS");
}

struct Memory {
    bool peakReset = false;
    long beforeKb = 0;
    long peakKb = 0;
    long resultHeldKb = 0;
    long droppedKb = 0;
    long auditHeldKb = 0;
    std::size_t rows = 0;
    int pages = 0;
};

Memory measuredPreparation(TFrZData& data, bool listRows) {
    Memory memory;
    memory.peakReset = resetPeakMemory();
    memory.beforeKb = statusKb("VmRSS");
    {
        const ReportResult result = prepare(data, listRows);
        memory.peakKb = statusKb("VmHWM");
        memory.resultHeldKb = residentKb();
        memory.rows = result.listing.rows.size();
        memory.pages = result.document->pageCount();
    }
    memory.droppedKb = residentKb();
    TDMRpTur1 module(data);
    module.TurDenetle(TourAuditVariant::Audited, TourYearReads::openYear(module));
    memory.auditHeldKb = residentKb();
    return memory;
}

void printMemory(const char* what, const Memory& memory) {
    if (!memory.peakReset) {
        std::printf("peak memory: /proc/self/clear_refs could not be written\n");
        return;
    }
    std::printf("peak memory of the preparation %s: %.0f MB (goal < 600 MB; %.0f MB "
                "resident when it started)\n",
                what, mb(memory.peakKb), mb(memory.beforeKb));
    std::printf("  resident with the result held (%zu listed rows): %.0f MB; after the result "
                "is dropped: %.0f MB\n",
                memory.rows, mb(memory.resultHeldKb), mb(memory.droppedKb));
    std::printf("  resident with the audit alone held, for comparison: %.0f MB\n",
                mb(memory.auditHeldKb));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TourYearReads home;
    TFrZData& data = home.data;
    auditAlone(data); // warm-up: the engine's caches hold the year as in the rounds

    const Memory memory = measuredPreparation(data, false);
    const Memory listedMemory = measuredPreparation(data, true);
    std::vector<double> preparation;
    std::vector<double> audit;
    for (int round = 0; round < rounds; ++round) {
        audit.push_back(timeMs([&] { auditAlone(data); }));
        preparation.push_back(timeMs([&] { prepare(data); }));
    }
    const ReportResult result = prepare(data);
    const QString pdfPath = home.folder.filePath(QStringLiteral("tur.pdf"));
    std::vector<double> pdf;
    for (int round = 0; round < rounds; ++round)
        pdf.push_back(timeMs([&] {
            const ExportOutcome outcome =
                ReportExporter::write(*result.document, ExportFormat::Pdf, pdfPath);
            if (!outcome.ok)
                benchFail(outcome.error);
        }));

    const double prepareMs = median(preparation);
    const double auditMs = median(audit);
    std::printf("seeded a year of reads in %.1f s\n", home.seedMs / 1000);
    std::printf("report: %d pages, %zu rows\n", memory.pages, listedMemory.rows);
    std::printf("prepare, ReportPreparation::prepare of the tour-audited report: %.0f ms "
                "(median of %d)\n",
                prepareMs, rounds);
    std::printf("audit alone, TDMRpTur1 open + reads + TurDenetle: %.0f ms (median of %d)\n",
                auditMs, rounds);
    std::printf("ratio prepare / audit: %.2f (goal <= 2)\n", prepareMs / auditMs);
    std::printf("pdf, ReportExporter::write: %.0f ms (median of %d), %lld kB\n", median(pdf),
                rounds, QFileInfo(pdfPath).size() / 1024);
    printMemory("as the report window asks for it (pages only)", memory);
    printMemory("with the rows listed, as the command line's --json asks", listedMemory);
    return 0;
}
