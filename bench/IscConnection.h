#pragma once

#include <QString>

#include <ibase.h>

// A connection of the Firebird client library (fbclient) to a database file,
// with one transaction at a time: the engine with nothing of Qt in between,
// which the benchmarks measure the program's own steps against. Like Qt's
// driver it talks UTF-8 with the server. Any error ends the program with the
// server's message: a benchmark has nothing to recover.
class IscConnection {
public:
    IscConnection(const QString& path, const QString& user, const QString& password);
    ~IscConnection();
    IscConnection(const IscConnection&) = delete;
    IscConnection& operator=(const IscConnection&) = delete;

    void begin();
    void commit();

    isc_db_handle* database() { return &database_; }
    isc_tr_handle* transaction() { return &transaction_; }

    // Ends the program, naming `what` and the server's message, when `status`
    // holds an error.
    static void check(const ISC_STATUS* status, const char* what);

private:
    isc_db_handle database_ = 0;
    isc_tr_handle transaction_ = 0;
};
