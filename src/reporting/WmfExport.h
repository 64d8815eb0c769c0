#pragma once

#include "ExportFormat.h"
#include "ReportDocument.h"

// Writes a report as Windows metafiles, one placeable metafile per sheet:
// "NAME.wmf", "NAME_2.wmf", ...
class WmfExport {
public:
    static ExportOutcome write(const ReportDocument& report, const QString& path);
    // The metafile of sheet `pageIndex`.
    static QByteArray page(const ReportDocument& report, int pageIndex);
};
