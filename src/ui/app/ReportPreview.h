#pragma once

#include <Qt>

class QWidget;

// One scroll bar of a preview as the report toolbar sees it.
struct PreviewScrollBar {
    int position = 0;
    int range = 0;
    int increment = 0;
};

// What the main window's report toolbar needs of a report preview: paging,
// zooming, fitting, the scroll positions (kept while paging and zooming) and
// the tag of the report shown. The preview window implements it over its page
// view; the toolbar never reaches into the widget itself.
class ReportPreview {
public:
    virtual ~ReportPreview() = default;

    // The widget that shows the pages; the workspace forgets the preview when
    // this widget is destroyed.
    virtual QWidget* previewWidget() = 0;

    // The page shown, from 1; 0 while there is no page.
    virtual int pageNumber() const = 0;
    virtual int pageCount() const = 0;
    // Ignored below 1 and above pageCount(); showing a page scrolls to its top left.
    virtual void showPage(int page) = 0;

    // In percent; setZoom ignores values outside 2 to 2000.
    virtual int zoom() const = 0;
    virtual void setZoom(int percent) = 0;
    // The page width, or the whole page, into the visible area.
    virtual void fitWidth() = 0;
    virtual void fitPage() = 0;

    virtual PreviewScrollBar scrollBar(Qt::Orientation orientation) const = 0;
    virtual void setScrollPosition(Qt::Orientation orientation, int position) = 0;

    // The tag of the report shown: a report opened from a saved file carries
    // LoadedReportTag and is not saved or exported again.
    virtual int reportTag() const = 0;

    static constexpr int LoadedReportTag = 1011;
};
