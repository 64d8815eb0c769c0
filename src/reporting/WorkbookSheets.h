#pragma once

#include <QString>
#include <vector>

// One sheet of a spreadsheet export: its name and the rows it takes.
struct WorkbookSheet {
    QString name;
    int firstRow = 0;
    int rowCount = 0;
};

// How the rows of a report spread over the sheets of a workbook: the first
// sheet is named after the report's title (cut to the 31 characters a sheet
// name may have, without the characters []:*?/\ that it may not, "Rapor" when
// nothing is left), and rows past a sheet's limit go on in "Sayfa2",
// "Sayfa3", ...
class WorkbookSheets {
public:
    static constexpr int kMaxNameLength = 31;
    // Excel keeps at most this many characters in a cell; longer texts are cut.
    static constexpr int kMaxCellLength = 32767;

    static std::vector<WorkbookSheet> split(const QString& title, int rowCount, int rowsPerSheet);
    static QString firstSheetName(const QString& title);
    static QString furtherSheetName(int sheetIndex); // from 0: 1 gives "Sayfa2"
};
