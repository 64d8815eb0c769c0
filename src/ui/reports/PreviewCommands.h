#pragma once

#include <QString>

class ReportPreview;

// The report toolbar's and the preview keyboard's commands on a preview, apart
// from the buttons they enable: paging that keeps the view, zoom steps that keep
// the view's relative place, scrolling by the bars' increments.
class PreviewCommands {
public:
    // One zoom step of "Büyüt" and "Küçült", in percent.
    static constexpr int ZoomStep = 10;

    // Shows `page` with both scroll positions as they were, so the same region
    // of the new page stays in view.
    static void showPageKeepingView(ReportPreview& preview, int page);
    // Changes the zoom by `delta` percent; each scroll position keeps its
    // proportion of the bar's range, in the bar's own integer steps.
    static void zoomBy(ReportPreview& preview, int delta);
    static void scrollBy(ReportPreview& preview, Qt::Orientation orientation, int delta);
    // The page the page edit names: its text as an integer, 1 when it is not one.
    static int pageOfText(const QString& text);
};
