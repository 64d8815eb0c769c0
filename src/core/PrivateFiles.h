#pragma once

#include <QString>

// Files and folders that only their owner may reach. The embedded engine checks
// no password, so the file mode is what keeps the records from the other users of
// the machine: the folders the program makes ("Veri/", "Log/") are made 0700, the
// files it makes there (databases, day logs, backup files) 0600. What already
// exists keeps the mode the site gave it: a site that shares the data with a
// group sets that group and its modes itself.
//
// The process umask is left alone: report exports chosen by the operator are
// ordinary files of the operator's.
class PrivateFiles {
public:
    static constexpr unsigned FolderMode = 0700;
    static constexpr unsigned FileMode = 0600;

    // Makes `folder` and every missing folder above it, each new one FolderMode;
    // folders that exist are left as they are. True when `folder` is a folder
    // afterwards.
    static bool makeFolder(const QString& folder);

    // Gives a file the program has just created FileMode, whatever mode its
    // creator (the database engine) chose. Never call it for a file that existed
    // before. The reason when it fails, else empty.
    static QString restrictNewFile(const QString& path);
};
