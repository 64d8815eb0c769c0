#pragma once

#include <QSqlDatabase>
#include <QString>

// Firebird's backup lock on a database (ALTER DATABASE BEGIN BACKUP ... END
// BACKUP). While it is held the main file does not change: every process that
// writes goes on writing, into a delta file beside it, which END BACKUP merges
// back. A file copy made meanwhile is whole, but carries the lock's mark in its
// header and must be fixed up before use (LockedCopyFixup).
//
// The lock belongs to the database, not to a connection: while one process
// holds it, nobody else can take it.
class DatabaseBackupLock {
public:
    // `connection` must be open and without a transaction of its own
    // (auto-commit): the statements take effect at once.
    explicit DatabaseBackupLock(const QSqlDatabase& connection);
    // Gives a lock still held back; a failure there has nobody left to tell.
    ~DatabaseBackupLock();
    DatabaseBackupLock(const DatabaseBackupLock&) = delete;
    DatabaseBackupLock& operator=(const DatabaseBackupLock&) = delete;

    // Empty when the lock was taken, otherwise why not.
    QString take();
    // Empty when the lock was given back (or none was held), otherwise why not.
    QString release();

private:
    QString run(const QString& statement) const;

    QSqlDatabase connection_;
    bool held_ = false;
};
