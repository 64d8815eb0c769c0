/*
 * The report's rows become a workbook in a temporary file, whose bytes then go to ExportFiles for
 * the real path. write() calls writeBook(), which splits the rows into sheets and hands them to
 * writeSheet() and on to writeCell(). A false from these steps travels back up and becomes a
 * failure outcome before `path` is written.
 */
#include "XlsxExport.h"

#include "ExportFiles.h"
#include "ReportTextRows.h"
#include "SpreadsheetNumber.h"
#include "WorkbookSheets.h"

#include <QDir>
#include <QTemporaryFile>
#include <xlsxwriter.h>

namespace {
bool writeCell(lxw_worksheet* sheet, int row, int column, const QString& text) {
    if (const auto number = SpreadsheetNumber::of(text))
        return worksheet_write_number(sheet, row, static_cast<lxw_col_t>(column), *number,
                                      nullptr) == LXW_NO_ERROR;
    // The text is cut before the conversion to UTF-8, so the limit counts UTF-16 units and not
    // bytes. The library refuses longer strings, and one refused cell fails the whole export.
    return worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column),
                                  text.left(WorkbookSheets::kMaxCellLength).toUtf8().constData(),
                                  nullptr) == LXW_NO_ERROR;
}

bool writeSheet(lxw_workbook* book, const WorkbookSheet& sheet, const std::vector<TextRow>& rows) {
    lxw_worksheet* worksheet = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
    if (!worksheet)
        return false;
    for (int i = 0; i < sheet.rowCount; ++i) {
        const TextRow& row = rows[sheet.firstRow + i];
        for (std::size_t column = 0; column < row.cells.size(); ++column)
            if (!writeCell(worksheet, i, static_cast<int>(column), row.cells[column]->text))
                return false;
    }
    return true;
}

// Writes the workbook under `fileName`; the library keeps every row until the
// book is closed unless it writes them out row by row (constant memory), which
// the rows written in order allow.
bool writeBook(const QString& fileName, const QString& title, const std::vector<TextRow>& rows) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray name = QFile::encodeName(fileName);
    lxw_workbook* book = workbook_new_opt(name.constData(), &options);
    if (!book)
        return false;
    // After a failed sheet the `&&` below skips the remaining ones, but control still reaches
    // workbook_close().
    bool written = true;
    for (const WorkbookSheet& sheet :
         WorkbookSheets::split(title, static_cast<int>(rows.size()), XlsxExport::kRowsPerSheet))
        written = written && writeSheet(book, sheet, rows);
    // Closing writes the file and frees the book, also after a failure.
    return workbook_close(book) == LXW_NO_ERROR && written;
}
} // namespace

ExportOutcome XlsxExport::write(const ReportDocument& report, const QString& path) {
    QTemporaryFile workbook(QDir::tempPath() + QStringLiteral("/vardelon-XXXXXX.xlsx"));
    if (!workbook.open())
        return ExportOutcome::failure(ExportFiles::failureText(path));
    // Closing keeps the file and its name, so the library can write there by name and the bytes
    // can be read after reopening. The file is removed when `workbook` goes out of scope.
    workbook.close();
    if (!writeBook(workbook.fileName(), report.title(), ReportTextRows::of(report.pages())) ||
        !workbook.open())
        return ExportOutcome::failure(ExportFiles::failureText(path));
    return ExportFiles::saveWhole(path, workbook.readAll());
}
