/*
 * Paints one page of a report into a scroll area and keeps the scroll bars matched to the page's
 * size. Document, zoom and view size determine the bars' ranges, so a change to one of them runs
 * updateScrollBars. The bars' values are the only record of the scroll position: pageRect reads
 * them at paint time. Pages count from 1, and 0 means that there is none to show.
 */
#include "ReportPageView.h"

#include "reporting/PagePainter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {
constexpr int MinZoom = 2;
constexpr int MaxZoom = 2000;
const QColor SurroundColour(128, 128, 128);
} // namespace

ReportPageView::ReportPageView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("Pre"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The page follows the thumb while it is dragged.
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    // paintPage fills the whole exposed area itself, so a background fill first would be wasted.
    viewport()->setAutoFillBackground(false);
    updateScrollBars();
}

// A null or empty document gives page 0, which paintPage shows as bare surround. The zoom is kept.
void ReportPageView::setDocument(std::shared_ptr<const ReportDocument> document) {
    document_ = std::move(document);
    page_ = pageCount() > 0 ? 1 : 0;
    updateScrollBars();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

int ReportPageView::pageCount() const {
    return document_ ? document_->pageCount() : 0;
}

int ReportPageView::reportTag() const {
    return document_ ? document_->tag() : 0;
}

void ReportPageView::showPage(int page) {
    // Out-of-range pages are ignored and the view stays as it was, so callers may pass unchecked
    // numbers.
    if (page < 1 || page > pageCount())
        return;
    page_ = page;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void ReportPageView::setZoom(int percent) {
    if (percent < MinZoom || percent > MaxZoom)
        return;
    // Set before updateScrollBars, which sizes the page by it. The new ranges are in place on
    // return, as PreviewCommands::zoomBy needs.
    zoom_ = percent;
    updateScrollBars();
    viewport()->update();
}

// Rounds down so that the page does not outgrow the room: 780 pixels for a page of 1000 give 78. A
// size of 0 would divide by zero; it gives the largest zoom instead, so that in fitPage the other
// direction decides.
int ReportPageView::zoomToFit(int room, int size) {
    if (size <= 0)
        return MaxZoom;
    return std::clamp(static_cast<int>(room * 100.0 / size), MinZoom, MaxZoom);
}

// In a view of 820 x 600, a page of 800 x 1100 first gets (820 - 20) / 800 = 100 percent. Its 1120
// pixels with surround exceed 600, so with a bar 16 wide the zoom becomes 784 / 800, cut to 98.
// maximumViewportSize leaves the bars out, so the result does not depend on whether they are
// showing now.
void ReportPageView::fitWidth() {
    const QSize full = maximumViewportSize();
    const QSize page = pageSize(100);
    int zoom = zoomToFit(full.width() - 2 * Surround, page.width());
    // A page taller than the view once it is as wide as it needs a vertical bar,
    // which takes its width from the room.
    if (page.height() * zoom / 100 + 2 * Surround > full.height())
        zoom = zoomToFit(full.width() - 2 * Surround - verticalScrollBar()->sizeHint().width(),
                         page.width());
    setZoom(zoom);
}

void ReportPageView::fitPage() {
    const QSize full = maximumViewportSize();
    const QSize page = pageSize(100);
    setZoom(std::min(zoomToFit(full.width() - 2 * Surround, page.width()),
                     zoomToFit(full.height() - 2 * Surround, page.height())));
}

PreviewScrollBar ReportPageView::scrollBar(Qt::Orientation orientation) const {
    const QScrollBar* bar =
        orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    return {bar->value(), bar->maximum(), bar->singleStep()};
}

void ReportPageView::setScrollPosition(Qt::Orientation orientation, int position) {
    QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    bar->setValue(position);
}

// The horizontal resolution serves both directions, so the page keeps its proportions.
double ReportPageView::pixelsPerUnit(int zoom) const {
    return PagePainter::pixelsPerUnit(logicalDpiX(), zoom);
}

QSize ReportPageView::pageSize(int zoom) const {
    const PageSetup setup = document_ ? document_->pages().setup : PageSetup::a4Portrait();
    return PagePainter::pagePixels(setup, pixelsPerUnit(zoom));
}

// A page 600 wide in a viewport of 800 starts at x = 100.
QRect ReportPageView::pageRect() const {
    const QSize page = pageSize();
    const QSize room = viewport()->size();
    // Centred while it fits, else scrolled, with the surround on both sides.
    const int x = page.width() + 2 * Surround <= room.width()
                      ? (room.width() - page.width()) / 2
                      : Surround - horizontalScrollBar()->value();
    const int y = page.height() + 2 * Surround <= room.height()
                      ? (room.height() - page.height()) / 2
                      : Surround - verticalScrollBar()->value();
    return {QPoint(x, y), page};
}

// The room the page has once the bars it needs took theirs: a bar is needed when
// the page and its surround do not fit across (or down) the room left by the other.
QSize ReportPageView::visibleRoom(const QSize& content) const {
    const QSize full = maximumViewportSize();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    // A first guess that ignores the vertical bar; it is corrected once that bar is decided. With
    // bars of 16 in a view of 800 x 600, content of 790 x 700 seems to fit across, but the
    // vertical bar leaves 784, so both bars are needed. One correction is enough, as it can only
    // add the horizontal bar when the vertical one is already there.
    bool across = content.width() > full.width();
    const bool down = content.height() > full.height() - (across ? barHeight : 0);
    across = content.width() > full.width() - (down ? barWidth : 0);
    return {full.width() - (down ? barWidth : 0), full.height() - (across ? barHeight : 0)};
}

void ReportPageView::updateScrollBars() {
    const QSize content = pageSize() + QSize(2 * Surround, 2 * Surround);
    const QSize room = visibleRoom(content);
    const struct {
        QScrollBar* bar;
        int content;
        int visible;
    } axes[] = {{horizontalScrollBar(), content.width(), room.width()},
                {verticalScrollBar(), content.height(), room.height()}};
    for (const auto& axis : axes) {
        // Content 1120 high in a room of 600 gives a range of 520. At its end pageRect puts the
        // top of the 1100-pixel page at 10 - 520 = -510 and its bottom at 590, leaving the 10
        // pixels of surround.
        axis.bar->setRange(0, std::max(0, axis.content - axis.visible));
        axis.bar->setPageStep(std::max(1, axis.visible));
        // At least 1, so that the arrows still move in a view under 20 pixels.
        axis.bar->setSingleStep(std::max(1, axis.visible / 20));
    }
}

void ReportPageView::paintPage(QPainter& painter, const QRect& exposed) const {
    painter.fillRect(exposed, SurroundColour);
    if (page_ < 1 || !document_)
        return;
    const QRect page = pageRect();
    painter.fillRect(page, Qt::white);
    painter.save();
    // Set before the translation, since both rectangles are in viewport coordinates. It keeps page
    // content off the surround and limits painting to the exposed part.
    painter.setClipRect(page.intersected(exposed));
    painter.translate(page.topLeft());
    PagePainter::paint(painter, document_->pages().pages[static_cast<std::size_t>(page_ - 1)],
                       pixelsPerUnit(zoom_));
    painter.restore();
}

void ReportPageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    paintPage(painter, event->rect());
}

void ReportPageView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// The page's place is worked out from the bars at each paint, so a scroll needs only a repaint.
void ReportPageView::scrollContentsBy(int, int) {
    viewport()->update();
}
