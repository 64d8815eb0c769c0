#pragma once

#include "PreparedReport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <vector>

// Measures text in the engine's units. The metrics are taken against an image
// whose pixel is one unit (a tenth of a millimetre), so that the sizes do not
// depend on the screen the program happens to run on. Needs a QGuiApplication.
class TextMeasurer {
public:
    TextMeasurer();

    static QFont toQFont(const FontSpec& face);
    // The height a text takes when wrapped at `widthUnits`.
    int wrappedHeight(const FontSpec& font, int widthUnits, const QString& text);
    // The font's metrics in units.
    const QFontMetricsF& metrics(const FontSpec& font);

private:
    QImage device_;
    // Layouts use a handful of fonts; a short list searched in order is enough.
    std::vector<std::pair<FontSpec, QFontMetricsF>> cache_;
};
