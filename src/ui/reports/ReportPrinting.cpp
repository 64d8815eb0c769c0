/*
 * Runs the print dialog on a QPrinter, translates what it left there into a PrintRequest and has
 * PrintedPages print it. The printer object carries the choices from the dialog to requestOf, so
 * it must be read after the dialog is accepted and before its settings are changed for printing.
 */
#include "ReportPrinting.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// The busy cursor while the pages go to the printer, put back on every way out.
// It is not shown over the dialog, where the operator still has to choose.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

void presetDialog(QPrintDialog& dialog, int currentPage, int pageCount) {
    dialog.setOptions(
        QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
        QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, pageCount);
    // On page 4 of 9 the range fields start as 4 to 9.
    dialog.setFromTo(currentPage, pageCount);
}

} // namespace

// With page 4 of 9 on screen, all pages give 1 to 9, the current page 4 to 4, and a range the
// numbers entered.
PrintRequest ReportPrinting::requestOf(const QPrinter& printer, int currentPage, int pageCount) {
    PrintRequest request;
    request.copies = printer.copyCount();
    request.collate = printer.collateCopies();
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        request.firstPage = printer.fromPage();
        request.lastPage = printer.toPage();
        break;
    case QPrinter::CurrentPage:
    case QPrinter::Selection:
        request.firstPage = currentPage;
        request.lastPage = currentPage;
        break;
    case QPrinter::AllPages:
        request.firstPage = 1;
        request.lastPage = pageCount;
        break;
    }
    return request;
}

bool ReportPrinting::print(QWidget* parent, const ReportDocument& report, int currentPage,
                           const DialogRunner& runDialog, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setCollateCopies(true);
    printer.setDocName(report.title());
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    presetDialog(dialog, currentPage, report.pageCount());
    if (!runDialog(dialog))
        return false;
    // Read before the copy count is set to 1 below; afterwards the operator's number of copies
    // would be lost.
    const PrintRequest request = requestOf(printer, currentPage, report.pageCount());
    // The copies are laid out by PrintedPages; the printer must not repeat them.
    printer.setCopyCount(1);
    // Puts the painter's origin at the paper's corner instead of the printable area's.
    printer.setFullPage(true);
    BusyCursor busy;
    if (PrintedPages::print(report.pages(), request, printer))
        return true;
    // Only a failed print writes the message; a cancel has returned earlier and leaves `error`
    // untouched.
    if (error)
        *error = QStringLiteral("Rapor yazdırılamadı: ") + printer.printerName();
    return false;
}
