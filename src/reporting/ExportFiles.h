#pragma once

#include "ExportFormat.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

// How the writers put their bytes on disk: whole or not at all. A single file
// goes through a temporary file beside it; a format of one file per page names
// them "NAME.ext", "NAME_2.ext", "NAME_3.ext", ... and takes back the pages it
// wrote when a later one fails.
class ExportFiles {
public:
    // The file of page `pageIndex` (from 0) of a report written to `path`.
    static QString pageName(const QString& path, int pageIndex);

    static ExportOutcome saveWhole(const QString& path, const QByteArray& bytes);
    // The same for a writer that streams its bytes; false from it fails the file.
    static ExportOutcome saveStream(const QString& path,
                                    const std::function<bool(QIODevice&)>& write);
    static ExportOutcome savePages(const QString& path, int pageCount,
                                   const std::function<QByteArray(int)>& pageBytes);

    // The Turkish message of a file that could not be written.
    static QString failureText(const QString& path);
};
