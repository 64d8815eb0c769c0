#pragma once

#include "ExportFormat.h"
#include "ReportDocument.h"
#include "ReportTextRows.h"

#include <QString>

// The size of one character cell of the text file, in units.
struct TextGrid {
    double characterWidth = 0;
    double lineHeight = 0;
};

// The plain text file (.txt, UTF-8 without a byte order mark, lines ending in
// "\n"): each page is laid on a grid of characters so that the file looks like
// the page. A text starts at the column of its left edge (a right-aligned text
// ends at the column of its rect's right edge, a centred one is centred on its
// rect), each row on the line of its top, both measured from the top left of
// the page's printable area; the blank lines between rows stay. A text that
// would run into the one before it on its line starts one space after it, a row
// that would fall on a line already written takes the next line. Line breaks
// inside a text become spaces. Pages are separated by a form feed.
class TextExport {
public:
    // The grid of the report's body font, the font most texts of the detail
    // band use (of all texts when there is no detail band): a column is its
    // average character width, a line its line spacing.
    static TextGrid gridOf(const PreparedReport& report);
    static QString text(const PreparedReport& report, const TextGrid& grid);
    static ExportOutcome write(const ReportDocument& report, const QString& path);

private:
    static QString pageText(const PreparedReport& report, int pageIndex, const TextGrid& grid);
    static QString rowText(const TextRow& row, int left, const TextGrid& grid);
    static int startColumn(const TextRun& run, int textLength, int left, const TextGrid& grid);
};
