#pragma once

#include "ui/app/ReportPreview.h"

#include <QWidget>

// A stand-in for the report preview window's page view: a number of pages, the
// page shown, the zoom and two scroll bars, kept in plain fields with the
// limits the real view has, and the tag of the report it shows.
class FakeReportPreview : public QWidget, public ReportPreview {
public:
    explicit FakeReportPreview(int pages, int reportTag = 0, QWidget* parent = nullptr);

    QWidget* previewWidget() override { return this; }
    int pageNumber() const override { return page_; }
    int pageCount() const override { return pages_; }
    void showPage(int page) override;
    int zoom() const override { return zoom_; }
    void setZoom(int percent) override;
    void fitWidth() override { ++widthFits; }
    void fitPage() override { ++pageFits; }
    PreviewScrollBar scrollBar(Qt::Orientation orientation) const override;
    void setScrollPosition(Qt::Orientation orientation, int position) override;
    int reportTag() const override { return reportTag_; }

    int widthFits = 0;
    int pageFits = 0;

private:
    PreviewScrollBar& bar(Qt::Orientation orientation);

    int pages_;
    int page_;
    int zoom_ = 100;
    int reportTag_;
    PreviewScrollBar horizontal_{0, 400, 10};
    PreviewScrollBar vertical_{0, 1200, 10};
};
