#pragma once

#include <QByteArray>

// How long a statement waits for a row that another transaction holds (a second
// workstation editing it, a download of another workstation not committed yet)
// before it fails with the engine's lock time-out, instead of waiting for as
// long as that transaction stays open.
//
// Qt's Firebird driver starts every transaction with the engine's default
// parameters, which wait without end, and offers no way to pass others. The
// program therefore supplies isc_start_transaction itself (exported from the
// executable, so the driver, loaded later, binds to it): a request without
// parameters gets transactionParameters(), one with parameters is passed on as
// it is; both go to the client library's isc_start_multiple.
class FirebirdLockWait {
public:
    static constexpr int DefaultSeconds = 20;
    // Seconds; a whole number from 1 to 3600, else the default.
    static constexpr const char* Variable = "VARDELON_DB_LOCK_TIMEOUT";

    static int seconds();
    // The engine's defaults (snapshot, read-write, wait) with the time-out.
    static QByteArray transactionParameters();
};
