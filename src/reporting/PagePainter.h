#pragma once

#include "PreparedReport.h"

class QPainter;

// Paints prepared pages on any paint device: the preview, the printer, PDF
// files and pictures all draw the same primitives through it, so what is shown
// is what is printed and exported.
class PagePainter {
public:
    // Device pixels per unit (a tenth of a millimetre) that a device of
    // `dotsPerInch` gives at `zoomPercent`.
    static double pixelsPerUnit(double dotsPerInch, double zoomPercent = 100);

    // Paints `page` with its top left at the painter's origin, one unit being
    // `pixelsPerUnit` device pixels. Fonts are sized for the painter's device, so
    // text keeps the size it was measured at whatever the device's resolution.
    static void paint(QPainter& painter, const PreparedPage& page, double pixelsPerUnit);

    // The font of a text run as the painter's device must be given it once the
    // painter is scaled to units.
    static QFont deviceFont(const FontSpec& face, const QPainter& painter);

    // The size of a page in device pixels at that scale.
    static QSize pagePixels(const PageSetup& setup, double pixelsPerUnit);
};
