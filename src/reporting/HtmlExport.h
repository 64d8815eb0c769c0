#pragma once

#include "ExportFormat.h"
#include "ReportDocument.h"

// Writes a report as one web page: each sheet a block of the sheet's size with
// its texts, lines, frames and pictures placed where they are printed, and a
// page break between the sheets when the page is printed. Pictures go as PNG
// files into the folder "Resim" beside the page.
class HtmlExport {
public:
    static constexpr const char* kPictureFolder = "Resim";

    static ExportOutcome write(const ReportDocument& report, const QString& path);
};
