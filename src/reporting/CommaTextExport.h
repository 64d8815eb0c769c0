#pragma once

#include "ExportFormat.h"
#include "ReportDocument.h"

#include <QString>

// The comma-separated text file (RFC 4180): one line per text row of the
// report, page after page, the row's texts left to right separated by commas;
// a text holding a comma, a double quote or a line break is put in double
// quotes, its quotes doubled. Lines end in CR LF. The file is UTF-8 and starts
// with a byte order mark, by which LibreOffice Calc and Excel know the
// encoding and keep the Turkish letters.
class CommaTextExport {
public:
    static QString text(const PreparedReport& report);
    static QString field(const QString& text);
    static ExportOutcome write(const ReportDocument& report, const QString& path);
};
