/*
 * Sorts a page's non-empty texts by their top edge and gathers them in one downward pass, opening
 * a new row when a text starts too low for the current one. A finished row is then ordered by left
 * edge. The cells point into the report handed in, so that report must outlive the rows and keep
 * its primitives unmoved.
 */
#include "ReportTextRows.h"

#include <algorithm>

namespace {
std::vector<const TextRun*> textsOf(const PreparedPage& page) {
    std::vector<const TextRun*> texts;
    for (const Primitive& primitive : page.primitives)
        if (const auto* text = std::get_if<TextRun>(&primitive); text && !text->text.isEmpty())
            texts.push_back(text);
    std::stable_sort(texts.begin(), texts.end(), [](const TextRun* a, const TextRun* b) {
        return a->rect.top() < b->rect.top();
    });
    return texts;
}

// Measured against the row's shortest text: a text wrapped over several lines
// would otherwise draw the rows beside its lower half into its own.
bool belongsTo(const TextRow& row, const TextRun& text) {
    // The row must already hold a cell, or there is no shortest text to measure by. With a top of
    // 100 and a shortest height of 40, a text at 119 joins the row and one at 120 starts the next.
    const auto shortest = std::min_element(
        row.cells.begin(), row.cells.end(),
        [](const TextRun* a, const TextRun* b) { return a->rect.height() < b->rect.height(); });
    return text.rect.top() < row.top + (*shortest)->rect.height() / 2;
}

void closeRow(TextRow& row) {
    std::stable_sort(row.cells.begin(), row.cells.end(), [](const TextRun* a, const TextRun* b) {
        return a->rect.left() < b->rect.left();
    });
}
} // namespace

std::vector<TextRow> ReportTextRows::ofPage(const PreparedPage& page, int pageIndex) {
    std::vector<TextRow> rows;
    for (const TextRun* text : textsOf(page)) {
        if (rows.empty() || !belongsTo(rows.back(), *text)) {
            if (!rows.empty())
                closeRow(rows.back());
            // QRect::bottom() is the last line inside the rectangle, so one is added to store the
            // edge just past it. The first text also gives the row its band.
            rows.push_back(
                {pageIndex, text->rect.top(), text->rect.bottom() + 1, text->origin.band, {}});
        }
        TextRow& row = rows.back();
        row.bottom = std::max(row.bottom, text->rect.bottom() + 1);
        row.cells.push_back(text);
    }
    if (!rows.empty())
        closeRow(rows.back());
    return rows;
}

std::vector<TextRow> ReportTextRows::of(const PreparedReport& report) {
    std::vector<TextRow> rows;
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        std::vector<TextRow> pageRows = ofPage(report.pages[i], static_cast<int>(i));
        rows.insert(rows.end(), std::make_move_iterator(pageRows.begin()),
                    std::make_move_iterator(pageRows.end()));
    }
    return rows;
}
