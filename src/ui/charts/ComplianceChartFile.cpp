/*
 * Lays the compliance chart out in an off-screen scene and renders that scene into a PNG, SVG or
 * PDF stream that ExportFiles::saveStream supplies. The layout size is the same for the three
 * formats; only the target rectangle and the paint device differ. The remaining functions
 * translate between format names, formats and file extensions.
 */
#include "ComplianceChartFile.h"

#include "ComplianceChart.h"
#include "reporting/ExportFiles.h"
#include "reporting/ExportFilter.h"

#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace {

// The size the chart is laid out at, in pixels; the PNG is drawn at twice that
// for print, the SVG and the PDF scale it.
const QSize chartSize(1200, 700);

// Maps the whole scene rectangle onto target. The painter ends when this function returns, which
// completes the SVG or PDF output while the device is still in use by the writer.
void draw(QGraphicsScene& scene, QPaintDevice& device, const QRectF& target) {
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, target, scene.sceneRect());
}

bool writePng(QGraphicsScene& scene, QIODevice& device) {
    QImage image(chartSize * 2, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the 2400 x 1400 area is filled before anything is
    // drawn on it.
    image.fill(Qt::white);
    draw(scene, image, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image.save(&device, "PNG");
}

bool writeSvg(QGraphicsScene& scene, QIODevice& device, const QString& title) {
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(chartSize);
    svg.setViewBox(QRect(QPoint(0, 0), chartSize));
    svg.setTitle(title);
    draw(scene, svg, QRectF(QPointF(0, 0), QSizeF(chartSize)));
    return true;
}

bool writePdf(QGraphicsScene& scene, QIODevice& device, const QString& title) {
    QPdfWriter pdf(&device);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Vardelon Tur Kontrol"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                  QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    // Set before the page is measured, because the pixel size depends on it: A4 landscape less its
    // margins is 277 x 190 mm, about 1636 x 1122 pixels at 150 dpi.
    pdf.setResolution(150);
    const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
    // The chart keeps its proportions, centred on the page.
    QSizeF target = QSizeF(chartSize).scaled(QSizeF(page.size()), Qt::KeepAspectRatio);
    // The 12:7 chart fills the width of 1636 and is about 954 high, leaving some 84 pixels above
    // and below. The page's own offset is not added, since the painter's origin already lies
    // inside the margins.
    const QPointF corner((page.width() - target.width()) / 2,
                         (page.height() - target.height()) / 2);
    draw(scene, pdf, QRectF(corner, target));
    return true;
}

} // namespace

// Ignores case, so "PNG" and "png" both match, but a name with a leading dot gives nullopt.
std::optional<ChartFileFormat> ComplianceChartFile::formatNamed(const QString& name) {
    const QString lower = name.toLower();
    if (lower == QLatin1String("png"))
        return ChartFileFormat::Png;
    if (lower == QLatin1String("svg"))
        return ChartFileFormat::Svg;
    if (lower == QLatin1String("pdf"))
        return ChartFileFormat::Pdf;
    return std::nullopt;
}

QString ComplianceChartFile::extension(ChartFileFormat format) {
    switch (format) {
    case ChartFileFormat::Png:
        return QStringLiteral("png");
    case ChartFileFormat::Svg:
        return QStringLiteral("svg");
    // PDF leaves the switch for the return below it, so each path returns a value.
    case ChartFileFormat::Pdf:
        break;
    }
    return QStringLiteral("pdf");
}

// extension returns the bare name, so the dot is added here.
QString ComplianceChartFile::fileNameFor(const QString& chosen, ChartFileFormat format) {
    return ExportFilter::withExtension(chosen, u'.' + extension(format));
}

ExportOutcome ComplianceChartFile::write(const std::vector<ComplianceDate>& dates,
                                         const QString& title, ChartFileFormat format,
                                         const QString& path) {
    // The scene owns the chart it lays out; the chart is sized before drawing
    // as a view would size it.
    QGraphicsScene scene;
    // Released because addItem takes ownership; keeping the unique_ptr as well would delete the
    // chart twice.
    QChart* chart = ComplianceChart::build(dates, title).release();
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(chartSize)));
    // Fixes the source area that draw renders to the 1200 x 700 chart, instead of a rectangle the
    // scene derives from its items.
    scene.setSceneRect(chart->geometry());
    // The callback borrows the local scene by reference, so it must run before write returns.
    return ExportFiles::saveStream(path, [&](QIODevice& device) {
        switch (format) {
        case ChartFileFormat::Png:
            return writePng(scene, device);
        case ChartFileFormat::Svg:
            return writeSvg(scene, device, title);
        case ChartFileFormat::Pdf:
            break;
        }
        return writePdf(scene, device, title);
    });
}
