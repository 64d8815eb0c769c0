/*
 * Turns one band into a list of primitives in the band's own coordinates, which translate() later
 * shifts to their place on the page. System values are put into the label texts on the way; a
 * page-count label gets a place holder and is noted by index, so that its text can be replaced
 * later. Labels whose text wraps can raise the height of a band that can grow.
 */
#include "BandRenderer.h"

#include <algorithm>

namespace {

QString labelText(const Label& label, const SystemValues& values) {
    switch (label.variable) {
    case SystemVariable::None:
        return label.text;
    case SystemVariable::PageNumber:
        return label.text.arg(values.pageNumber);
    // The count is not known yet; a place holder of the likely width stands in.
    case SystemVariable::PageCount:
        return label.text.arg(QStringLiteral("000"));
    case SystemVariable::Date:
        return label.text.arg(values.date);
    case SystemVariable::Time:
        return label.text.arg(values.time);
    }
    // Only a value outside the enumeration gets here, as each named one returns above.
    return label.text;
}

} // namespace

RenderedBand BandRenderer::render(const ReportBand& band, const PrimitiveOrigin& origin,
                                  const SystemValues& values) {
    RenderedBand out;
    out.heightUnits = band.heightUnits();
    // One allocation per band printed rather than a vector grown label by label.
    out.primitives.reserve(band.frames().size() + band.pictures().size() + band.lines().size() +
                           band.labels().size());
    // Filled frames and pictures are backgrounds: they go first, so that the
    // lines and texts of the band are painted over them.
    for (const BandFrame& frame : band.frames())
        out.primitives.emplace_back(
            FrameRun{frame.rect, frame.colour, frame.fill, frame.widthUnits, origin});
    for (const BandPicture& picture : band.pictures())
        out.primitives.emplace_back(PictureRun{picture.rect, picture.image, origin});
    for (const BandLine& line : band.lines())
        if (line.visible)
            out.primitives.emplace_back(
                LineRun{line.from, line.to, line.colour, line.widthUnits, origin});
    for (const Label& label : band.labels()) {
        TextRun run = labelRun(label, origin, values);
        // QRect::bottom() is top + height - 1, hence the + 1: a label at top 10 with height 40
        // needs a band of 50. The maximum keeps the band from shrinking below its designed height.
        if (band.canGrow())
            out.heightUnits = std::max(out.heightUnits, run.rect.bottom() + 1);
        // Noted before the run is appended, so the size is the index the run is about to get. The
        // index counts within this band only, and the text kept is the pattern with its "%1" still
        // open.
        if (label.variable == SystemVariable::PageCount)
            out.pageCountTexts.emplace_back(out.primitives.size(), label.text);
        out.primitives.emplace_back(std::move(run));
    }
    return out;
}

TextRun BandRenderer::labelRun(const Label& label, const PrimitiveOrigin& origin,
                               const SystemValues& values) {
    TextRun run{labelText(label, values), label.rect, label.font, label.colour,
                label.alignment,          origin};
    // The width stays fixed and the height only grows: a label 40 high keeps 40 when its text
    // needs 25 and becomes 60 when it needs 60. The wrap flag makes the drawing break lines as the
    // measurement assumed.
    if (label.autoSize) {
        run.alignment |= Qt::TextWordWrap;
        const int needed = measurer_.wrappedHeight(label.font, label.rect.width(), run.text);
        run.rect.setHeight(std::max(label.rect.height(), needed));
    }
    return run;
}

void BandRenderer::translate(Primitive& primitive, const QPoint& offset) {
    std::visit(
        [&](auto& run) {
            using Run = std::decay_t<decltype(run)>;
            // A LineRun has two end points and no rect, so the choice must be made at compile
            // time: the other branch would not compile for it.
            if constexpr (std::is_same_v<Run, LineRun>) {
                run.from += offset;
                run.to += offset;
            } else {
                run.rect.translate(offset);
            }
        },
        primitive);
}
