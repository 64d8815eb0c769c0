#pragma once

#include <QString>

// The database user name and password that every connection and the creation
// statement use. The embedded engine ignores them; a Firebird server checks them.
//
// The password is never written to the ini file and never printed. It comes from
//  1. VARDELON_DB_PASSWORD, else
//  2. the first line of a file (VARDELON_DB_PASSWORD_FILE, by default
//     AppPaths::configFolder() + "vardelon-db-password") that only its owner can
//     read or write: a file open to the group or to others is refused with an
//     AppError, as .pgpass is; else
//  3. the default "quiltbark".
class DatabaseSettings {
public:
    static QString defaultUserName() { return QStringLiteral("SYSDBA"); }
    static QString defaultPassword() { return QStringLiteral("quiltbark"); }

    // VARDELON_DB_USER, else "SYSDBA".
    static QString userName();
    // Throws AppError when the password file is readable by others or cannot be read.
    static QString password();
    static QString passwordFilePath();
};
