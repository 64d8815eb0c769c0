/*
 * Saves through QSaveFile: if opening, writing or committing fails, the uncommitted object is
 * dropped and a file already at the path stays as it was.
 */
#include "AtomicExportFile.h"

#include <QSaveFile>

ExportOutcome AtomicExportFile::save(const QString& path,
                                     const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit())
        return ExportOutcome::failure(failure(path));
    return ExportOutcome::success({path});
}

ExportOutcome AtomicExportFile::save(const QString& path, const QByteArray& bytes) {
    // A short write counts as a failure, so commit() is not reached.
    return save(path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); });
}

QString AtomicExportFile::failure(const QString& path) {
    return QStringLiteral("Dosya yazılamadı: %1").arg(path);
}
