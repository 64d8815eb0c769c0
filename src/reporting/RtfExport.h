#pragma once

#include "ExportFormat.h"
#include "ReportDocument.h"

// Writes a report as a word-processor document: the sheet size and margins of
// the report, and each sheet's texts as lines of text, the texts of a line held
// at their places by tab stops (right tabs for texts aligned right), with each
// text's font size, weight and colour. Text is in code page 1254; characters
// outside it are written as Unicode escapes.
class RtfExport {
public:
    static ExportOutcome write(const ReportDocument& report, const QString& path);

    // `text` as RTF text: `\`, `{` and `}` escaped, code-page characters as
    // \'hh, everything else as \uN? (N the signed 16-bit UTF-16 unit).
    static QByteArray encodeText(const QString& text);
};
