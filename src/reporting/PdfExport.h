#pragma once

#include "ExportFormat.h"
#include "ReportDocument.h"

#include <QPageLayout>

// Writes a report as PDF through QPdfWriter, every page painted by PagePainter,
// so the text stays text that a PDF reader finds and copies. Pictures are left
// out of the PDF, as the program's exports always have; the sheet is the
// report's own, without margins (the pages carry theirs).
class PdfExport {
public:
    static constexpr int kDotsPerInch = 600;
    static constexpr auto kAuthor = "Marvesa";

    static ExportOutcome write(const ReportDocument& report, const QString& path);

    static QPageLayout pageLayout(const PageSetup& setup);

private:
    // The whole PDF, or nothing when painting failed.
    static QByteArray render(const ReportDocument& report);
};
