#pragma once

#include <QString>

class QSqlError;

// The texts of the storage layer's errors: a Turkish sentence that says what
// failed, then the server's own message. A lock conflict between processes is
// named as such, with its cause, instead of the engine's raw I/O error.
class StorageErrors {
public:
    // `prefix` + server text, or the lock message when the server text is a lock
    // conflict; after an update conflict or a refused login, `prefix` + what it
    // means for the operator + server text (never the password).
    static QString describe(const QString& prefix, const QString& serverText);
    static bool isLockConflict(const QString& serverText);
    // A row this transaction wanted to change or lock is held by another open
    // transaction (the engine waited FirebirdLockWait::seconds() for it), or was
    // changed by one that committed after this transaction began, or a deadlock:
    // the engine reports all of them alike.
    static bool isUpdateConflict(const QString& serverText);
    // A server refused the user name or the password.
    static bool isLoginRefusal(const QString& serverText);
    // The server's message of a Qt error (its driver text when the server said nothing).
    static QString serverText(const QSqlError& error);
    // Whether the database refused a statement for the values it carries: a
    // constraint (primary or unique key, foreign key, check, not null) or a
    // conversion (a text that is no date or number, a number out of range, a
    // text too long). Everything else (a lock conflict, a read-only database, a
    // full disk, a lost connection) says nothing about the row itself. By the
    // engine's SQLCODE, as the client library gives it (isc_sqlcode).
    static bool isContentRefusal(int sqlCode);
};
