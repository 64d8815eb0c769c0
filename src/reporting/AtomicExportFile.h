#pragma once

#include "ExportFormat.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

// Writes an export file whole or not at all: into a temporary file in the same
// folder, renamed over `path` only when every byte went out, so that a failed
// export never leaves a half-written file under the chosen name.
class AtomicExportFile {
public:
    static ExportOutcome save(const QString& path, const std::function<bool(QIODevice&)>& write);
    static ExportOutcome save(const QString& path, const QByteArray& bytes);
    // The message of a file that could not be written.
    static QString failure(const QString& path);
};
