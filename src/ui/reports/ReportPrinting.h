#pragma once

#include "DialogRunner.h"
#include "reporting/PrintedPages.h"
#include "reporting/ReportDocument.h"

class QPrinter;
class QWidget;

// "Yazdır": the print dialog offers every page, a page range and the page on
// screen, preset from that page to the last; the chosen pages, copies and
// collation go to the chosen printer. A prepared report and one opened from a
// saved file both print the pages they show.
class ReportPrinting {
public:
    // False when the dialog was cancelled or the printer could not print;
    // `error` then tells why, empty for a cancel.
    static bool print(QWidget* parent, const ReportDocument& report, int currentPage,
                      const DialogRunner& runDialog, QString* error = nullptr);

    // What the dialog left in the printer: the range (the current page for the
    // "selection"), the copies and the collation.
    static PrintRequest requestOf(const QPrinter& printer, int currentPage, int pageCount);
};
