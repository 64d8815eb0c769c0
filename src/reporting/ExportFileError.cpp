#include "ExportFileError.h"

#include <QDir>

ExportOutcome ExportFileError::unwritable(const QString& path, const QString& reason) {
    return ExportOutcome::failure(
        QStringLiteral("Dosya yazılamadı: %1\n%2").arg(QDir::toNativeSeparators(path), reason));
}
