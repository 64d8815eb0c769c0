// Paging in the report preview over the guard report of 1 000 pages: the time
// from asking for a page to its picture on screen (the preview window at its
// design size and the opening zoom of 80, offscreen; the viewport grabbed, so
// the paint is included) for the first, a middle and the last page (goal: below
// 50 ms each), beside painting one page of the same size into an image with the
// page painter directly (the baseline). Median of the rounds.
#include "BenchSupport.h"
#include "ThousandPageReport.h"
#include "reporting/PagePainter.h"
#include "ui/app/Workspace.h"
#include "ui/reports/PreviewWindows.h"
#include "ui/reports/ReportPageView.h"
#include "ui/reports/TFrmPrev.h"

#include <QApplication>
#include <QPainter>

namespace {

constexpr int rounds = 9;

// The page shown and painted; another page first, so the page really changes.
double showMs(ReportPageView& view, int page) {
    view.showPage(page == 1 ? 2 : 1);
    return timeMs([&] {
        view.showPage(page);
        const QPixmap shot = view.viewport()->grab();
        if (shot.isNull())
            benchFail(QStringLiteral("the viewport could not be grabbed"));
    });
}

double baselineMs(const ReportDocument& report, int page, double pixelsPerUnit) {
    return timeMs([&] {
        QImage image(PagePainter::pagePixels(report.pages().setup, pixelsPerUnit),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        PagePainter::paint(painter, report.pages().pages[static_cast<std::size_t>(page - 1)],
                           pixelsPerUnit);
    });
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QElapsedTimer preparing;
    preparing.start();
    auto report = std::make_shared<const ReportDocument>(QStringLiteral("Güvenlik Görevlisi"),
                                                         ReportDocument::kDefaultTag,
                                                         ThousandPageReport::prepared());
    std::printf("pages: %d (prepared in %lld ms)\n", report->pageCount(), preparing.elapsed());
    if (report->pageCount() < 3)
        benchFail(QStringLiteral("the report has too few pages"));

    Workspace workspace;
    TFrmPrev window(workspace, report);
    window.show();
    ReportPageView& view = *window.preview();
    view.setZoom(PreviewWindows::OpeningZoom);
    const double pixelsPerUnit = PagePainter::pixelsPerUnit(view.logicalDpiX(), view.zoom());
    std::printf("window %dx%d, zoom %d%%, page picture %dx%d px\n", window.width(), window.height(),
                view.zoom(), view.pageRect().width(), view.pageRect().height());

    const struct {
        const char* name;
        int page;
    } pages[] = {{"first", 1}, {"middle", report->pageCount() / 2}, {"last", report->pageCount()}};
    for (const auto& page : pages) {
        std::vector<double> shown, painted;
        for (int round = 0; round < rounds; ++round) {
            shown.push_back(showMs(view, page.page));
            painted.push_back(baselineMs(*report, page.page, pixelsPerUnit));
        }
        // Two decimals: a page takes about a millisecond.
        std::printf("%s page (%d): shown in the preview %.2f ms (goal: below 50 ms), painted "
                    "into an image %.2f ms, ratio %.2f (median of %d)\n",
                    page.name, page.page, median(shown), median(painted),
                    median(shown) / median(painted), rounds);
    }
    return 0;
}
