/*
 * Scales the painter from units to device pixels and paints the page's primitives in order, so
 * later ones cover earlier ones. Positions and pen widths are in units and follow that scale,
 * while a font's size also passes through the device's resolution and is corrected by
 * deviceFont(). The painter's state is saved and restored around the page, so the caller gets it
 * back as it was.
 */
#include "PagePainter.h"

#include "TextMeasurer.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace {
constexpr double kUnitsPerInch = 25.4 * kUnitsPerMm;

QPen penOf(const QColor& colour, int widthUnits) {
    QPen pen(colour);
    pen.setWidthF(widthUnits);
    // Qt's default square cap would lengthen a line by half its width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintPrimitive(QPainter& painter, const TextRun& run) {
    painter.setFont(PagePainter::deviceFont(run.font, painter));
    painter.setPen(run.colour);
    painter.drawText(run.rect, run.alignment, run.text);
}

void paintPrimitive(QPainter& painter, const LineRun& run) {
    painter.setPen(penOf(run.colour, run.widthUnits));
    painter.drawLine(run.from, run.to);
}

void paintPrimitive(QPainter& painter, const FrameRun& run) {
    painter.setPen(run.widthUnits > 0 ? penOf(run.colour, run.widthUnits) : QPen(Qt::NoPen));
    painter.setBrush(run.fill.isValid() ? QBrush(run.fill) : QBrush(Qt::NoBrush));
    painter.drawRect(run.rect);
    painter.setBrush(Qt::NoBrush);
}

void paintPrimitive(QPainter& painter, const PictureRun& run) {
    painter.drawImage(run.rect, run.image);
}
} // namespace

double PagePainter::pixelsPerUnit(double dotsPerInch, double zoomPercent) {
    // One inch is 254 units, so 96 dots per inch give about 0.378 pixels a unit at 100 percent.
    return dotsPerInch / kUnitsPerInch * zoomPercent / 100.0;
}

void PagePainter::paint(QPainter& painter, const PreparedPage& page, double pixelsPerUnit) {
    painter.save();
    painter.scale(pixelsPerUnit, pixelsPerUnit);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Primitive& primitive : page.primitives)
        std::visit([&painter](const auto& run) { paintPrimitive(painter, run); }, primitive);
    painter.restore();
}

QFont PagePainter::deviceFont(const FontSpec& face, const QPainter& painter) {
    // Qt turns points into device pixels at the device's resolution; the painter
    // then scales units into pixels once more. Giving the font its size in units
    // expressed as points of this device cancels the first conversion.
    QFont font = TextMeasurer::toQFont(face);
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // At 96 dots per inch a 10 point font is set to 26.46 points, which Qt turns into 35.28
    // pixels. Those count as units under the scaled painter, and 35.28 units are 10 points.
    font.setPointSizeF(face.pointSize * kUnitsPerInch / dpi);
    return font;
}

QSize PagePainter::pagePixels(const PageSetup& setup, double pixelsPerUnit) {
    const QRect page = setup.pageRect();
    // A4 portrait, 2100 by 2970 units, gives 794 by 1123 pixels at 96 dots per inch.
    return {static_cast<int>(std::lround(page.width() * pixelsPerUnit)),
            static_cast<int>(std::lround(page.height() * pixelsPerUnit))};
}
