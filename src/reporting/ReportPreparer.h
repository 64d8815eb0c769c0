#pragma once

#include "BandRenderer.h"
#include "PreparationObserver.h"
#include "ReportLayout.h"

#include <optional>

// Runs a layout's bands over its rows and breaks them into pages: page header
// and column header at the top of every page, page footer at its bottom, group
// header and footer around each group, the summary after the last row. The page
// count is filled in once the last page is done.
class ReportPreparer {
public:
    explicit ReportPreparer(ReportLayout& layout, PreparationObserver* observer = nullptr);

    // The prepared pages, or nothing when the observer cancelled.
    std::optional<PreparedReport> prepare();

private:
    struct PageCountText {
        std::size_t page;
        std::size_t primitive;
        QString pattern;
    };

    void runRows();
    void printBand(BandKind kind, int row);
    void place(RenderedBand rendered, int top);
    void startPage();
    void finishPage();
    void newPage();
    int footerHeight() const;
    void fillPageCounts();
    SystemValues values() const;

    ReportLayout& layout_;
    PreparationObserver* observer_;
    BandRenderer renderer_;
    PreparedReport report_;
    std::vector<PageCountText> pageCounts_;
    QString date_;
    QString time_;
    int cursor_ = 0;
    bool bodyOnPage_ = false;
    bool cancelled_ = false;
};
