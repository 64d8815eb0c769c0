/*
 * Measures text against a one-pixel image whose resolution makes a pixel one unit, keeping each
 * font's metrics for reuse.
 */
#include "TextMeasurer.h"

#include <cmath>

namespace {
// A pixel of one unit: 10 000 dots per metre.
constexpr int kUnitsPerMetre = 1000 * kUnitsPerMm;
} // namespace

TextMeasurer::TextMeasurer() : device_(1, 1, QImage::Format_ARGB32) {
    device_.setDotsPerMeterX(kUnitsPerMetre);
    device_.setDotsPerMeterY(kUnitsPerMetre);
}

QFont TextMeasurer::toQFont(const FontSpec& face) {
    QFont font(face.family);
    font.setPointSizeF(face.pointSize);
    font.setBold(face.bold);
    font.setItalic(face.italic);
    return font;
}

int TextMeasurer::wrappedHeight(const FontSpec& font, int widthUnits, const QString& text) {
    // The height is practically unlimited, so only the width makes the text wrap.
    const QRectF bounds(0, 0, widthUnits, 1e9);
    const QRectF used = metrics(font).boundingRect(bounds, Qt::TextWordWrap, text);
    return static_cast<int>(std::ceil(used.height()));
}

const QFontMetricsF& TextMeasurer::metrics(const FontSpec& font) {
    for (const auto& [face, fontMetrics] : cache_)
        if (face == font)
            return fontMetrics;
    // Adding a font may reallocate the vector, so a reference returned earlier must not be used
    // after a new font is measured.
    return cache_.emplace_back(font, QFontMetricsF(toQFont(font), &device_)).second;
}
