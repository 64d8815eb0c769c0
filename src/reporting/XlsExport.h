#pragma once

#include "ExportFormat.h"
#include "ReportDocument.h"
#include "ReportTextRows.h"

#include <QByteArray>
#include <vector>

// The Excel 97–2003 workbook (.xls): BIFF8 records in the "Workbook" stream of
// a compound file. Each text row of the report becomes one sheet row, with no
// blank rows between them, and each text of the row one cell, left to right:
// a number (NUMBER) when SpreadsheetNumber reads it as one, else a string of
// the shared-string table (LABELSST; 8-bit when every letter is Latin-1, else
// UTF-16, so the Turkish letters keep). A sheet holds 65 536 rows and 256
// columns; further rows go on in further sheets, texts past the 256th of a row
// are left out.
class XlsExport {
public:
    static constexpr int kRowsPerSheet = 65536;
    static constexpr int kColumnsPerSheet = 256;

    static ExportOutcome write(const ReportDocument& report, const QString& path);
    // The workbook stream of those rows.
    static QByteArray workbookStream(const QString& title, const std::vector<TextRow>& rows);
};
