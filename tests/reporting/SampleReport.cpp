/*
 * Builds the sample pages and samples painted images of them. pages() places its primitives at
 * fixed spots, partly through the rectangle functions, and coloursIn() maps those same rectangles
 * to pixels, so a test can ask which colours landed where. Moving a rectangle therefore moves both
 * the drawing and the place that is looked at.
 */
#include "SampleReport.h"

#include "reporting/ReportFonts.h"

#include <algorithm>

namespace SampleReport {

namespace {
FontSpec font(double points, bool bold = false, bool italic = false) {
    return FontSpec{ReportFonts::family(), points, bold, italic};
}

QImage solidPicture() {
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0));
    // One half-transparent blue pixel in the corner gives the picture an alpha value to carry,
    // which is why its format is ARGB32.
    image.setPixelColor(0, 0, QColor(0, 0, 255, 128));
    return image;
}
} // namespace

QRect nameRect() {
    return {100, 100, 1200, 150};
}
QRect redRect() {
    return {100, 300, 400, 120};
}
QRect blueRect() {
    return {600, 300, 400, 120};
}
QRect pictureRect() {
    return {100, 600, 200, 100};
}
QRect blankRect() {
    // Nothing in pages() reaches this far right: the longest item, the line, ends at 1400. New
    // primitives must keep clear of it.
    return {1500, 700, 300, 200};
}

QSet<QRgb> coloursIn(const QImage& image, const PageSetup& setup, const QRect& rect) {
    // One scale serves both directions, so the image must have the proportions of the page. An
    // image 1050 pixels wide of a page 2100 units wide gives 0.5, and left edge 100 becomes pixel
    // 50.
    const double scale = double(image.width()) / setup.pageRect().width();
    const QRect pixels(QPoint(int(rect.left() * scale), int(rect.top() * scale)),
                       QPoint(int(rect.right() * scale), int(rect.bottom() * scale)));
    // Alpha is forced to opaque below, so pixels that differ only in alpha count as one colour.
    QSet<QRgb> colours;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            colours.insert(image.pixel(x, y) | 0xFF000000u);
    return colours;
}

bool hasDark(const QSet<QRgb>& colours) {
    // qGray weighs the channels unequally: pure red gives 87 and is not dark, but pure blue gives
    // 39 and is.
    return std::any_of(colours.begin(), colours.end(),
                       [](QRgb colour) { return qGray(colour) < 64; });
}

PreparedReport pages(const QStringList& names, PageSetup setup, bool withPicture) {
    PreparedReport report;
    report.setup = setup;
    // The name's run takes the number before it is raised, the frame and the picture after: on the
    // first page they hold 0 and 1. An empty list of names gives a report without pages.
    int row = 0;
    for (const QString& name : names) {
        PreparedPage page;
        page.primitives.push_back(TextRun{name,
                                          nameRect(),
                                          font(20, true),
                                          Qt::black,
                                          Qt::AlignLeft | Qt::AlignVCenter,
                                          {BandKind::Detail, row++}});
        page.primitives.push_back(TextRun{QStringLiteral("█████"),
                                          redRect(),
                                          font(24),
                                          QColor(255, 0, 0),
                                          Qt::AlignCenter | Qt::TextWordWrap,
                                          {BandKind::PageHeader, kNoRow}});
        page.primitives.push_back(TextRun{QStringLiteral("█████"),
                                          blueRect(),
                                          font(24, false, true),
                                          QColor(0, 0, 255),
                                          Qt::AlignRight | Qt::AlignBottom,
                                          {BandKind::PageFooter, kNoRow}});
        page.primitives.push_back(LineRun{
            {100, 480}, {1400, 480}, QColor(0, 0, 128), 5, {BandKind::ColumnHeader, kNoRow}});
        page.primitives.push_back(FrameRun{{100, 520, 800, 50},
                                           Qt::black,
                                           QColor(230, 230, 230),
                                           3,
                                           {BandKind::GroupFooter, row}});
        page.primitives.push_back(FrameRun{
            {1000, 520, 300, 50}, Qt::darkGreen, QColor(), 0, {BandKind::Summary, kNoRow}});
        if (withPicture)
            page.primitives.push_back(
                PictureRun{pictureRect(), solidPicture(), {BandKind::GroupHeader, row}});
        report.pages.push_back(std::move(page));
    }
    return report;
}

} // namespace SampleReport
