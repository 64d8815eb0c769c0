/*
 * Keeps the page, zoom and scroll positions in plain fields, ignoring a page or zoom outside its
 * limits but clamping a scroll position to its bar's range, so a test can read back what its
 * requests led to.
 */
#include "FakeReportPreview.h"

#include <algorithm>

FakeReportPreview::FakeReportPreview(int pages, int reportTag, QWidget* parent)
    : QWidget(parent), pages_(pages), page_(pages > 0 ? 1 : 0), reportTag_(reportTag) {}

void FakeReportPreview::showPage(int page) {
    if (page < 1 || page > pages_)
        return;
    page_ = page;
    // Each accepted page starts at its top left corner, even when it is the page already shown.
    horizontal_.position = 0;
    vertical_.position = 0;
}

void FakeReportPreview::setZoom(int percent) {
    if (percent < 2 || percent > 2000)
        return;
    zoom_ = percent;
}

PreviewScrollBar FakeReportPreview::scrollBar(Qt::Orientation orientation) const {
    return orientation == Qt::Horizontal ? horizontal_ : vertical_;
}

void FakeReportPreview::setScrollPosition(Qt::Orientation orientation, int position) {
    PreviewScrollBar& scroll = bar(orientation);
    scroll.position = std::clamp(position, 0, scroll.range);
}

PreviewScrollBar& FakeReportPreview::bar(Qt::Orientation orientation) {
    return orientation == Qt::Horizontal ? horizontal_ : vertical_;
}
