#pragma once

#include <QString>

#include <ibase.h>

// The status vector the Firebird client library fills on every call: whether
// it holds an error, and the server's message in it.
class FirebirdStatus {
public:
    static bool failed(const ISC_STATUS* status) { return status[0] == 1 && status[1] != 0; }
    // The lines of the server's message, joined by `separator`.
    static QString text(const ISC_STATUS* status, const QString& separator = QStringLiteral("\n"));
    // Raises FirebirdError with `prefix` and the server's message (StorageErrors'
    // wording) when `status` holds an error. The lines are joined by " - ", as
    // Qt's driver joins them, so an error reads the same on either path.
    static void check(const ISC_STATUS* status, const QString& prefix);
    // Whether `status` holds an error that refuses a statement for the values it
    // carries (StorageErrors::isContentRefusal of its SQLCODE).
    static bool isContentRefusal(const ISC_STATUS* status);
};
