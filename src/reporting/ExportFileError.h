#pragma once

#include "ExportFormat.h"

// The failure every file writer of the exports reports when its file cannot be
// made or written: which file, and what the system said.
class ExportFileError {
public:
    static ExportOutcome unwritable(const QString& path, const QString& reason);
    // "Dosya yazılamadı: <path>", and the reason on a line of its own when there is one.
    static QString message(const QString& path, const QString& reason = {});
};
