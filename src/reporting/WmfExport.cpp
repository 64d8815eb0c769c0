/*
 * Each sheet is drawn on a fresh canvas built from the report's page setup, and ExportFiles
 * fetches the pages by index; page() does not check that index itself.
 */
#include "WmfExport.h"

#include "ExportFiles.h"
#include "MetafilePageDrawer.h"
#include "WmfCanvas.h"

QByteArray WmfExport::page(const ReportDocument& report, int pageIndex) {
    WmfCanvas canvas(report.pages().setup);
    return MetafilePageDrawer::file(canvas,
                                    report.pages().pages[static_cast<std::size_t>(pageIndex)]);
}

ExportOutcome WmfExport::write(const ReportDocument& report, const QString& path) {
    return ExportFiles::savePages(path, report.pageCount(),
                                  [&report](int index) { return page(report, index); });
}
