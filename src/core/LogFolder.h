#pragma once

#include "RegularFileReader.h"

#include <QString>

// The folder of the operation-log day files and the record backup files, ending
// with "/". The main window sets it on its first showing (and creates the folder);
// the command line sets it before it runs a command. Empty before that.
extern QString LogFolder;

// The largest file of the log folder that is read. A backup file of the largest
// probe holds a few hundred KB and the day file of a busy day a few MB; a file far
// beyond that is no file of ours, and reading it whole would only exhaust memory.
constexpr qint64 MaxLogFolderFileSize = 64 * 1024 * 1024;

// The names (not paths) of the files in `folder` whose names match the wildcard
// `pattern` ("Log*.Vlg", "K*.Vlg"), in ascending order of name. Only files;
// letter case counts, as it does on the file system.
QStringList LogFolderFiles(const QString& folder, const QString& pattern);

// Reads a file of the log folder whole: a regular file, not a symbolic link (the
// folder may be shared with a group), of at most MaxLogFolderFileSize bytes.
RegularFileReader::Result ReadLogFolderFile(const QString& path);
