#pragma once

#include "reporting/ReportDocument.h"
#include "ui/app/ReportPreview.h"

#include <QAbstractScrollArea>
#include <memory>

// Shows one page of a prepared report at a time, painted at the zoom times the
// screen's resolution, centred on a grey surround with scroll bars when it is
// larger than the view. Only the page on screen is painted, so the length of the
// report does not slow paging down.
class ReportPageView : public QAbstractScrollArea, public ReportPreview {
    Q_OBJECT
public:
    // The grey border around the page picture, in pixels.
    static constexpr int Surround = 10;

    explicit ReportPageView(QWidget* parent = nullptr);

    // The report shown; the view starts on its first page.
    void setDocument(std::shared_ptr<const ReportDocument> document);
    const std::shared_ptr<const ReportDocument>& document() const { return document_; }

    QWidget* previewWidget() override { return this; }
    int pageNumber() const override { return page_; }
    int pageCount() const override;
    void showPage(int page) override;
    int zoom() const override { return zoom_; }
    void setZoom(int percent) override;
    void fitWidth() override;
    void fitPage() override;
    PreviewScrollBar scrollBar(Qt::Orientation orientation) const override;
    void setScrollPosition(Qt::Orientation orientation, int position) override;
    int reportTag() const override;

    // Where the page picture lies in the viewport.
    QRect pageRect() const;
    // Paints the page shown into the viewport now; what a repaint costs.
    void paintPage(QPainter& painter, const QRect& exposed) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double pixelsPerUnit(int zoom) const;
    QSize pageSize(int zoom) const;
    QSize pageSize() const { return pageSize(zoom_); }
    // The zoom at which a page `size` pixels large at 100 fits `room`.
    static int zoomToFit(int room, int size);
    QSize visibleRoom(const QSize& content) const;
    void updateScrollBars();

    std::shared_ptr<const ReportDocument> document_;
    int page_ = 0;
    int zoom_ = 100;
};
