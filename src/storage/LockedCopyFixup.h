#pragma once

#include <QString>

// A file copy of a database taken under its backup lock (DatabaseBackupLock)
// carries the lock's mark, and Firebird then looks for a delta file beside the
// copy and refuses to open it. Firebird 3's nbackup clears the mark ("nbackup
// -F"); its services offer no such action, so the program runs the tool (from
// the firebird3.0-utils package).
class LockedCopyFixup {
public:
    // Empty when the copy at `path` is usable on its own, otherwise why not.
    static QString run(const QString& path);
};
