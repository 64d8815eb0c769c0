#pragma once

#include "reporting/ReportDocument.h"
#include "reporting/ReportKind.h"

#include <memory>

class TFrmAna;
class TFrmPrev;

// Opens a preview window for a prepared report, as every report does once its
// pages are ready: made minimised in the main window's MDI area, captioned with
// the report's title, given its icon, zoomed to 80 and then restored, shown and
// made active. The window frees itself when it is closed.
class PreviewWindows {
public:
    // The zoom a preview opens at.
    static constexpr int OpeningZoom = 80;

    // The icon of a report's window and preview: the kinds' images follow one
    // another from the guard report's on.
    static int reportImage(ReportKind kind);

    // `image` is the number of the window's icon in the tree images; `tag` the
    // window's "tag".
    static TFrmPrev* show(TFrmAna& main, std::shared_ptr<const ReportDocument> report,
                          int image = 0, int tag = 0);
};
