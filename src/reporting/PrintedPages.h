#pragma once

#include "PreparedReport.h"

#include <vector>

class QPagedPaintDevice;

// What the print dialog asked for: a page range (from 1, both ends included),
// the number of copies and whether the copies are collated.
struct PrintRequest {
    int firstPage = 1;
    int lastPage = 1;
    int copies = 1;
    bool collate = true;
};

// Prints prepared pages onto any paged device (a printer, a PDF writer): which
// pages come out in which order, and each painted on a sheet of its own. The
// copies are made here rather than by the printer, so every device gives the
// same sheets.
class PrintedPages {
public:
    // The page indexes (from 0) in printing order: the range clamped to the
    // report, repeated once per copy, either whole range after whole range
    // (collated) or each page its copies in a row.
    static std::vector<int> order(const PrintRequest& request, int pageCount);

    // Sets the device's page to the report's sheet without margins and paints
    // the pages in order(). False when the device cannot be painted on.
    static bool print(const PreparedReport& report, const PrintRequest& request,
                      QPagedPaintDevice& device);
};
