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
//     AppError, as .pgpass is, and so is anything but a regular file of at most
//     MaxPasswordFileSize bytes; else
//  3. the default "quiltbark", but only when no file is at the default place: a
//     file named by VARDELON_DB_PASSWORD_FILE that does not exist is an AppError.
class DatabaseSettings {
public:
    static QString defaultUserName() { return QStringLiteral("SYSDBA"); }
    static QString defaultPassword() { return QStringLiteral("quiltbark"); }
    // A password file holds one line; anything much longer is not one.
    static constexpr qint64 MaxPasswordFileSize = 4096;

    // VARDELON_DB_USER, else "SYSDBA".
    static QString userName();
    // Throws AppError when the password file is open to others, is missing though
    // named, or cannot be read.
    static QString password();
    static QString passwordFilePath();
};
