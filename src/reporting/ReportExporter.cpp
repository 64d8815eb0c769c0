#include "ReportExporter.h"

ExportOutcome ReportExporter::write(const ReportDocument& report, ExportFormat format,
                                    const QString& path) {
    Q_UNUSED(report);
    Q_UNUSED(path);
    switch (format) {
    default:
        break;
    }
    return ExportOutcome::failure(QStringLiteral("Bu biçimde yazılamıyor."));
}
