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

QFont TextMeasurer::toQFont(const FontSpec& spec) {
    QFont font(spec.family);
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    return font;
}

int TextMeasurer::wrappedHeight(const FontSpec& font, int widthUnits, const QString& text) {
    const QRectF bounds(0, 0, widthUnits, 1e9);
    const QRectF used = metrics(font).boundingRect(bounds, Qt::TextWordWrap, text);
    return static_cast<int>(std::ceil(used.height()));
}

const QFontMetricsF& TextMeasurer::metrics(const FontSpec& font) {
    for (const auto& [spec, fontMetrics] : cache_)
        if (spec == font)
            return fontMetrics;
    return cache_.emplace_back(font, QFontMetricsF(toQFont(font), &device_)).second;
}
