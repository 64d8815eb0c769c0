#pragma once

#include <QString>

// The folder of the operation-log day files and the record backup files, ending
// with "/". The main window sets it on its first showing (and creates the folder);
// the command line sets it before it runs a command. Empty before that.
extern QString LogFolder;

// The names (not paths) of the files in `folder` whose names match the wildcard
// `pattern` ("Log*.Vlg", "K*.Vlg"), in ascending order of name. Only regular
// files; letter case counts, as it does on the file system.
QStringList LogFolderFiles(const QString& folder, const QString& pattern);
