#pragma once

#include "ExportFormat.h"
#include "ReportDocument.h"

// Writes a report as enhanced metafiles, one per sheet: "NAME.emf",
// "NAME_2.emf", ... Written by our own writer rather than libEMF, which keeps
// text in the character set of its font and would lose letters the Turkish
// code page lacks; our records carry UTF-16 text and the advances we measured.
class EmfExport {
public:
    static ExportOutcome write(const ReportDocument& report, const QString& path);
    // The metafile of sheet `pageIndex`.
    static QByteArray page(const ReportDocument& report, int pageIndex);
};
