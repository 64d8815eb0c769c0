#pragma once

#include "PreparedReport.h"

#include <vector>

// One line of a prepared page as the text-like exports see it: the texts that
// stand side by side, left to right.
struct TextRow {
    int page = 0; // from 0
    int top = 0;  // in units, the highest top of its texts
    int bottom = 0;
    BandKind band = BandKind::Detail;
    std::vector<const TextRun*> cells;
};

// Rebuilds rows and columns from the prepared pages alone, so that text,
// comma-separated, spreadsheet and word-processor files keep the order of the
// columns and the lines of the pages. Texts belong to one row when each starts
// above the middle of the row's shortest text, counted from the row's top. The
// runs stay owned by the report.
class ReportTextRows {
public:
    static std::vector<TextRow> of(const PreparedReport& report);
    static std::vector<TextRow> ofPage(const PreparedPage& page, int pageIndex);
};
