#pragma once

#include "OrderedJsonObject.h"
#include "reporting/ReportListing.h"

#include <QString>

// A prepared report's rows as the `report` verb prints them.
class ReportListingPrinter {
public:
    // kind (the command line's name), title, header, columns, rows, summary and
    // pages, in this order; the header and the totals keep the report's order.
    static OrderedJsonObject json(const ReportListing& listing);
    // For a person: the title, the header, the rows under their columns (a
    // message on a line of its own), the totals and the page count.
    static QString text(const ReportListing& listing);
};
