#include "ReportExporter.h"

#include "CommaTextExport.h"
#include "TextExport.h"
#include "XlsExport.h"
#include "XlsxExport.h"

ExportOutcome ReportExporter::write(const ReportDocument& report, ExportFormat format,
                                    const QString& path) {
    Q_UNUSED(report);
    Q_UNUSED(path);
    switch (format) {
    case ExportFormat::Text:
        return TextExport::write(report, path);
    case ExportFormat::CommaText:
        return CommaTextExport::write(report, path);
    case ExportFormat::Excel:
        return XlsExport::write(report, path);
    case ExportFormat::Xlsx:
        return XlsxExport::write(report, path);
    default:
        break;
    }
    return ExportOutcome::failure(QStringLiteral("Bu biçimde yazılamıyor."));
}
