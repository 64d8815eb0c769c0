#pragma once

#include "ReportBand.h"
#include "TextMeasurer.h"

// What one print of a band gives: its height and its primitives, placed
// relative to the band's top left.
struct RenderedBand {
    int heightUnits = 0;
    std::vector<Primitive> primitives;
    // The texts that show the page count (index, pattern), filled in once it is known.
    std::vector<std::pair<std::size_t, QString>> pageCountTexts;
};

// The values of the system variables for the page being prepared.
struct SystemValues {
    int pageNumber = 1;
    QString date;
    QString time;
};

// Turns a band and the current texts of its labels into primitives.
class BandRenderer {
public:
    RenderedBand render(const ReportBand& band, const PrimitiveOrigin& origin,
                        const SystemValues& values);

    // Moves primitives made relative to a band to their place on the page.
    static void translate(Primitive& primitive, const QPoint& offset);

private:
    TextRun labelRun(const Label& label, const PrimitiveOrigin& origin, const SystemValues& values);

    TextMeasurer measurer_;
};
