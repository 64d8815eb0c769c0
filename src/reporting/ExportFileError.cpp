/*
 * Puts the path, in the platform's separators, into a Turkish message and wraps that message as a
 * failed outcome.
 */
#include "ExportFileError.h"

#include <QDir>

ExportOutcome ExportFileError::unwritable(const QString& path, const QString& reason) {
    return ExportOutcome::failure(message(path, reason));
}

QString ExportFileError::message(const QString& path, const QString& reason) {
    const QString file = QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(path));
    return reason.isEmpty() ? file : file + QLatin1Char('\n') + reason;
}
