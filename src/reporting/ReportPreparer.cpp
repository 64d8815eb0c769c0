/*
 * Pulls rows from a layout one at a time, renders its bands and places them down the pages,
 * breaking when the body area is full. The labels hold just the loaded row, so its bands are
 * rendered before the next needData(). cursor_ and bodyOnPage_ describe the last page; cancelled_
 * is set when a page is finished and stops further printing. The total page count is known only at
 * the end, so texts that show it are remembered by position and filled in last.
 */
#include "ReportPreparer.h"

#include "core/Clock.h"

ReportPreparer::ReportPreparer(ReportLayout& layout, PreparationObserver* observer)
    : layout_(layout), observer_(observer) {}

std::optional<PreparedReport> ReportPreparer::prepare() {
    // One clock reading serves the whole report, so date and time agree on all pages even when
    // preparation runs past midnight.
    const QDateTime now = appClock().now();
    date_ = now.toString(QStringLiteral("dd.MM.yyyy"));
    time_ = now.toString(QStringLiteral("HH:mm:ss"));
    report_ = PreparedReport{layout_.pageSetup(), {}};
    startPage();
    runRows();
    // Finishing the last page can itself bring a cancel, hence the second check below.
    if (!cancelled_)
        finishPage();
    if (cancelled_)
        return std::nullopt;
    fillPageCounts();
    return std::move(report_);
}

void ReportPreparer::runRows() {
    int row = 0;
    QString group;
    for (; !cancelled_ && layout_.needData(); ++row) {
        const QString key = layout_.groupKey();
        // The next row is already loaded when the old group's footer prints. With keys A, A, B,
        // the third row prints the footer as row 1, then the header as row 2.
        if (row > 0 && key != group)
            printBand(BandKind::GroupFooter, row - 1);
        if (row == 0 || key != group)
            printBand(BandKind::GroupHeader, row);
        group = key;
        printBand(BandKind::Detail, row);
    }
    // Without rows no group band prints, only the summary.
    if (row > 0)
        printBand(BandKind::GroupFooter, row - 1);
    printBand(BandKind::Summary, kNoRow);
}

void ReportPreparer::printBand(BandKind kind, int row) {
    const ReportBand* band = layout_.band(kind);
    if (cancelled_ || !band || !band->shouldPrint())
        return;
    if (band->startsNewPage() && bodyOnPage_)
        newPage();
    // A cancel after that page has dropped the pages: nothing more may be placed.
    if (cancelled_)
        return;
    // Rendering comes before the fit test because the height of a growing band is known only
    // afterwards.
    RenderedBand rendered = renderer_.render(*band, {kind, row}, values());
    // QRect's bottom() is the last unit inside, so 1 is added: for a top of 100, a height of 1000
    // and a footer of 50, the body ends at 1050.
    const int bottom = layout_.pageSetup().contentRect().bottom() + 1 - footerHeight();
    // A band taller than an empty page is printed anyway and cut, rather than
    // starting pages for ever.
    if (bodyOnPage_ && cursor_ + rendered.heightUnits > bottom)
        newPage();
    if (cancelled_)
        return;
    place(std::move(rendered), cursor_);
    bodyOnPage_ = true;
}

void ReportPreparer::place(RenderedBand rendered, int top) {
    const QPoint offset(layout_.pageSetup().contentRect().left(), top);
    auto& primitives = report_.pages.back().primitives;
    // Rendered indexes count from the band's own start, so the page's earlier primitives are
    // added: index 2 after 10 primitives becomes 12. It has to be read before the loop appends.
    const std::size_t first = primitives.size();
    for (Primitive& primitive : rendered.primitives) {
        BandRenderer::translate(primitive, offset);
        primitives.push_back(std::move(primitive));
    }
    for (auto& [index, pattern] : rendered.pageCountTexts)
        pageCounts_.push_back({report_.pages.size() - 1, first + index, std::move(pattern)});
    cursor_ = top + rendered.heightUnits;
}

void ReportPreparer::startPage() {
    // Pages of a report mostly hold as many primitives as the one before: room
    // for that many spares the new page growing its vector step by step.
    const std::size_t expected = report_.pages.empty() ? 0 : report_.pages.back().primitives.size();
    report_.pages.emplace_back();
    report_.pages.back().primitives.reserve(expected);
    cursor_ = layout_.pageSetup().contentRect().top();
    bodyOnPage_ = false;
    for (BandKind kind : {BandKind::PageHeader, BandKind::ColumnHeader}) {
        const ReportBand* band = layout_.band(kind);
        // Placed directly, not through printBand(), so bodyOnPage_ stays false and a page with
        // headers alone still counts as empty.
        if (band && band->shouldPrint())
            place(renderer_.render(*band, {kind, kNoRow}, values()), cursor_);
    }
}

void ReportPreparer::finishPage() {
    const ReportBand* footer = layout_.band(BandKind::PageFooter);
    if (footer && footer->shouldPrint()) {
        // The footer sits at the foot of the content area however short the body is.
        const int top = layout_.pageSetup().contentRect().bottom() + 1 - footerHeight();
        place(renderer_.render(*footer, {BandKind::PageFooter, kNoRow}, values()), top);
    }
    // A finished page takes no more primitives: room its vector holds beyond
    // them would stay taken with every page of a long report.
    report_.pages.back().primitives.shrink_to_fit();
    if (!observer_)
        return;
    observer_->pagePrepared(static_cast<int>(report_.pages.size()));
    cancelled_ = observer_->cancelRequested();
    if (!cancelled_)
        return;
    // From here pages is empty and pages.back() would be undefined, which is why callers test
    // cancelled_ after each page break.
    report_ = PreparedReport{};
    pageCounts_.clear();
}

void ReportPreparer::newPage() {
    finishPage();
    if (!cancelled_)
        startPage();
}

int ReportPreparer::footerHeight() const {
    // This height is reserved even on pages where the footer's hook skips it.
    const ReportBand* footer = layout_.band(BandKind::PageFooter);
    return footer ? footer->heightUnits() : 0;
}

void ReportPreparer::fillPageCounts() {
    const QString count = QString::number(report_.pages.size());
    for (const PageCountText& text : pageCounts_) {
        // The stored positions still hold because primitives are only ever appended to a page.
        auto& run = std::get<TextRun>(report_.pages[text.page].primitives[text.primitive]);
        run.text = text.pattern.arg(count);
    }
}

SystemValues ReportPreparer::values() const {
    // The number of pages begun so far is the current page's number, counted from 1.
    return {static_cast<int>(report_.pages.size()), date_, time_};
}
