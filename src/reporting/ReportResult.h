#pragma once

#include "ReportListing.h"

#include <memory>

class ReportDocument;

// A prepared report of the report window: its pages for the preview, the
// printer and the exports, and its rows for the command line.
struct ReportResult {
    std::shared_ptr<const ReportDocument> document;
    ReportListing listing;
};
