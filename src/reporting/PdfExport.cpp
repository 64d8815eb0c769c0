#include "PdfExport.h"

#include "ExportFileError.h"
#include "PagePainter.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

namespace {
bool isPicture(const Primitive& primitive) {
    return std::holds_alternative<PictureRun>(primitive);
}

void paintWithoutPictures(QPainter& painter, const PreparedPage& page, double scale) {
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
    const PreparedReport& pages = report.pages();
    if (pages.pages.empty())
        return ExportFileError::unwritable(path, QStringLiteral("Raporda sayfa yok."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ExportFileError::unwritable(path, file.errorString());
    QPdfWriter writer(&file);
    writer.setTitle(report.title());
    writer.setCreator(QString::fromLatin1(kAuthor));
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(pageLayout(pages.setup));
    QPainter painter;
    if (!painter.begin(&writer))
        return ExportFileError::unwritable(path, file.errorString());
    const double scale = PagePainter::pixelsPerUnit(kDotsPerInch);
    for (std::size_t index = 0; index < pages.pages.size(); ++index) {
        if (index > 0)
            writer.newPage();
        paintWithoutPictures(painter, pages.pages[index], scale);
    }
    if (!painter.end() || !file.commit())
        return ExportFileError::unwritable(path, file.errorString());
    return ExportOutcome::success({path});
}
