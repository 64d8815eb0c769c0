/*
 * Flattens the prepared pages into text rows, escapes each cell, joins the rows into one string
 * and hands its UTF-8 bytes to the file saver in a single piece.
 */
#include "CommaTextExport.h"

#include "ExportFiles.h"
#include "ReportTextRows.h"

QString CommaTextExport::text(const PreparedReport& report) {
    QString text;
    for (const TextRow& row : ReportTextRows::of(report)) {
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            // Only between cells, so an empty text keeps its column: a, nothing, b gives a,,b.
            if (i > 0)
                text += QLatin1Char(',');
            text += field(row.cells[i]->text);
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

QString CommaTextExport::field(const QString& text) {
    static const QString needsQuotes = QStringLiteral(",\"\r\n");
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return needsQuotes.contains(c); }))
        return text;
    QString quoted = text;
    // Doubled before the outer quotes go on, which must stay single: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

ExportOutcome CommaTextExport::write(const ReportDocument& report, const QString& path) {
    return ExportFiles::saveWhole(path, "\xEF\xBB\xBF" + text(report.pages()).toUtf8());
}
