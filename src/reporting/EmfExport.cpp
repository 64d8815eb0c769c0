/*
 * Makes one metafile per report page, handing the file saver a function that builds the page of a
 * given index.
 */
#include "EmfExport.h"

#include "EmfCanvas.h"
#include "ExportFiles.h"
#include "MetafilePageDrawer.h"

QByteArray EmfExport::page(const ReportDocument& report, int pageIndex) {
    // A fresh canvas each time, since its header holds the totals of a single sheet.
    EmfCanvas canvas(report.pages().setup, report.title());
    return MetafilePageDrawer::file(canvas,
                                    report.pages().pages[static_cast<std::size_t>(pageIndex)]);
}

ExportOutcome EmfExport::write(const ReportDocument& report, const QString& path) {
    return ExportFiles::savePages(path, report.pageCount(),
                                  [&report](int index) { return page(report, index); });
}
