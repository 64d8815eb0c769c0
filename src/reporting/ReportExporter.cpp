/*
 * Picks the writer for a format and passes its outcome back unchanged. The report file and the
 * three bitmap formats receive the pages alone, so the title and tag do not reach them; the other
 * writers receive the whole document.
 */
#include "ReportExporter.h"

#include "CommaTextExport.h"
#include "EmfExport.h"
#include "HtmlExport.h"
#include "PdfExport.h"
#include "PictureExport.h"
#include "ReportFile.h"
#include "RtfExport.h"
#include "TextExport.h"
#include "WmfExport.h"
#include "XlsExport.h"
#include "XlsxExport.h"

ExportOutcome ReportExporter::write(const ReportDocument& report, ExportFormat format,
                                    const QString& path) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point to
    // a format added without a case.
    switch (format) {
    case ExportFormat::Text:
        return TextExport::write(report, path);
    case ExportFormat::CommaText:
        return CommaTextExport::write(report, path);
    case ExportFormat::Excel:
        return XlsExport::write(report, path);
    case ExportFormat::Xlsx:
        return XlsxExport::write(report, path);
    case ExportFormat::Html:
        return HtmlExport::write(report, path);
    case ExportFormat::Rtf:
        return RtfExport::write(report, path);
    case ExportFormat::Wmf:
        return WmfExport::write(report, path);
    case ExportFormat::Emf:
        return EmfExport::write(report, path);
    case ExportFormat::ReportFile:
        return ReportFile::write(report.pages(), path);
    case ExportFormat::Pdf:
        return PdfExport::write(report, path);
    // One writer serves these three, so it also needs the format to tell them apart.
    case ExportFormat::Bmp:
    case ExportFormat::Jpeg:
    case ExportFormat::Gif:
        return PictureExport::write(report.pages(), format, path);
    }
    // Only a value outside the enumeration gets here.
    return ExportOutcome::failure(QStringLiteral("Bu biçimde yazılamıyor."));
}
