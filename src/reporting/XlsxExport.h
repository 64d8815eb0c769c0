#pragma once

#include "ExportFormat.h"
#include "ReportDocument.h"

// The Excel workbook (.xlsx), written by libxlsxwriter: the same rows, cells
// and numbers as the Excel 97–2003 export (XlsExport), one sheet holding up to
// 1 048 576 rows. The library writes the zip itself under a file name: a
// temporary one, whose bytes then go to `path` whole or not at all, like
// every other export.
class XlsxExport {
public:
    static constexpr int kRowsPerSheet = 1'048'576;

    static ExportOutcome write(const ReportDocument& report, const QString& path);
};
