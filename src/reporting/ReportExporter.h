#pragma once

#include "ExportFormat.h"
#include "ReportDocument.h"

// Writes a prepared report in one of the formats, as "Kaydet" does and as the
// command line does: `path` is the file name with the format's extension
// already appended (ExportFilter::fileNameFor).
class ReportExporter {
public:
    static ExportOutcome write(const ReportDocument& report, ExportFormat format,
                               const QString& path);
};
