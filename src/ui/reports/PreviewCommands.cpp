/*
 * Carries out paging, zooming and scrolling through the ReportPreview interface, holding no state
 * of its own.
 */
#include "PreviewCommands.h"

#include "ui/app/ReportPreview.h"

namespace {

constexpr Qt::Orientation Orientations[] = {Qt::Horizontal, Qt::Vertical};

// range ÷ position, or the range itself while the position is 0.
int ratioOf(const PreviewScrollBar& bar) {
    return bar.position == 0 ? bar.range : bar.range / bar.position;
}

} // namespace

void PreviewCommands::showPageKeepingView(ReportPreview& preview, int page) {
    // Both positions are read first because showing a page may reset them, as ReportPageView does.
    const PreviewScrollBar horizontal = preview.scrollBar(Qt::Horizontal);
    const PreviewScrollBar vertical = preview.scrollBar(Qt::Vertical);
    preview.showPage(page);
    preview.setScrollPosition(Qt::Horizontal, horizontal.position);
    preview.setScrollPosition(Qt::Vertical, vertical.position);
}

// The ratios are taken before the zoom changes the ranges. At position 100 of 300 the ratio is 3;
// if the new range is 360, the position becomes 120.
void PreviewCommands::zoomBy(ReportPreview& preview, int delta) {
    int ratios[2];
    for (int axis = 0; axis < 2; ++axis)
        ratios[axis] = ratioOf(preview.scrollBar(Orientations[axis]));
    preview.setZoom(preview.zoom() + delta);
    for (int axis = 0; axis < 2; ++axis) {
        // A bar without range kept no ratio; its position stays at the start.
        const int range = preview.scrollBar(Orientations[axis]).range;
        preview.setScrollPosition(Orientations[axis], ratios[axis] == 0 ? 0 : range / ratios[axis]);
    }
}

void PreviewCommands::scrollBy(ReportPreview& preview, Qt::Orientation orientation, int delta) {
    preview.setScrollPosition(orientation, preview.scrollBar(orientation).position + delta);
}

// Blanks around the number are ignored: " 7 " gives 7, "abc" gives 1. The number is not checked
// against the page count.
int PreviewCommands::pageOfText(const QString& text) {
    bool number = false;
    const int page = text.trimmed().toInt(&number);
    return number ? page : 1;
}
