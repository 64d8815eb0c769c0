/*
 * Renders the whole report into memory, adds the author to those bytes and only then writes them
 * to disk. render() paints the pages one after another through a single painter, leaving pictures
 * out. A QSaveFile keeps whatever was at the path until commit(), so a failure at an earlier step
 * leaves an existing file as it was.
 */
#include "PdfExport.h"

#include "ExportFileError.h"
#include "PagePainter.h"
#include "PdfDocumentInfo.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

namespace {
bool isPicture(const Primitive& primitive) {
    return std::holds_alternative<PictureRun>(primitive);
}

void paintWithoutPictures(QPainter& painter, const PreparedPage& page, double scale) {
    // A page without pictures is painted directly, which spares copying its primitives. The copy
    // made otherwise keeps their order, and with it what covers what.
    if (std::none_of(page.primitives.begin(), page.primitives.end(), isPicture)) {
        PagePainter::paint(painter, page, scale);
        return;
    }
    PreparedPage withoutPictures;
    std::copy_if(page.primitives.begin(), page.primitives.end(),
                 std::back_inserter(withoutPictures.primitives),
                 [](const Primitive& primitive) { return !isPicture(primitive); });
    PagePainter::paint(painter, withoutPictures, scale);
}
} // namespace

QPageLayout PdfExport::pageLayout(const PageSetup& setup) {
    // QPageSize names a sheet upright; the layout turns it for landscape.
    const QSizeF upright(std::min(setup.widthMm(), setup.heightMm()),
                         std::max(setup.widthMm(), setup.heightMm()));
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter),
                       setup.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

ExportOutcome PdfExport::write(const ReportDocument& report, const QString& path) {
    if (report.pages().pages.empty())
        return ExportFileError::unwritable(path, QStringLiteral("Raporda sayfa yok."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ExportFileError::unwritable(path, file.errorString());
    // Made in memory (a few megabytes for a thousand pages) so that the
    // author can be added behind what QPdfWriter wrote.
    QByteArray pdf = render(report);
    PdfDocumentInfo::append(
        pdf, {report.title(), QString::fromLatin1(kAuthor), QString::fromLatin1(kAuthor)});
    // A failed render arrives here as an empty array, which append() leaves empty for want of a
    // trailer. Testing it first keeps commit() from replacing the file with nothing.
    if (pdf.isEmpty() || file.write(pdf) != pdf.size() || !file.commit())
        return ExportFileError::unwritable(path, file.errorString());
    return ExportOutcome::success({path});
}

QByteArray PdfExport::render(const ReportDocument& report) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(report.title());
    writer.setCreator(QString::fromLatin1(kAuthor));
    writer.setResolution(kDotsPerInch);
    // Resolution and layout must be set before the painter begins, as the first page opens then.
    writer.setPageLayout(pageLayout(report.pages().setup));
    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    const double scale = PagePainter::pixelsPerUnit(kDotsPerInch);
    const std::vector<PreparedPage>& pages = report.pages().pages;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        // The writer already has its first page, so three pages need two calls.
        if (index > 0)
            writer.newPage();
        paintWithoutPictures(painter, pages[index], scale);
    }
    // end() makes the writer complete the file, so the bytes are whole only after it.
    return painter.end() ? pdf : QByteArray();
}
