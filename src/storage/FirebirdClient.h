#pragma once

#include <QString>

// The few things done through the Firebird client library directly, because Qt's
// QIBASE driver cannot do them: creating a database file, and telling a missing
// database file apart from other attach errors on a server, where the file cannot
// be looked at from here.
class FirebirdClient {
public:
    enum class Presence { Present, Missing };

    // Runs "CREATE DATABASE '<location>' USER '<user>' PASSWORD '<password>' DEFAULT
    // CHARACTER SET WIN1254" (quotes doubled) and detaches again. A file created
    // on this machine is made readable by its owner only (0600). Throws AppError
    // "Veritabanı oluşturulamadı: " + the server's message. The password never
    // appears in the message.
    static void createDatabase(const QString& location, const QString& user,
                               const QString& password);

    // Attaches to `location` and detaches: Present, or Missing when the server
    // reports that no such file exists. Any other failure throws AppError
    // "Veritabanına bağlanılamadı: " + the server's message.
    static Presence probe(const QString& location, const QString& user, const QString& password);

    // `text` as an SQL string literal: in single quotes, each quote doubled.
    static QString quoted(const QString& text);
};
