#pragma once

#include <QString>

// How names reach SQL text. Names are never bound, so every name that is not a
// plain identifier is double-quoted: a name can never change what a statement does.
class SqlNames {
public:
    // A plain identifier as it is (the server folds it to upper case); anything
    // else double-quoted with its quotes doubled.
    static QString tableIdentifier(const QString& name);
    // The exact stored name, always double-quoted (column names read from the
    // system tables keep their exact case this way).
    static QString quoted(const QString& exactName);
    // The name the system tables hold for a table named `name` in a statement:
    // a plain identifier upper-cased, anything else as it is.
    static QString storedTableName(const QString& name);
    static bool isPlainIdentifier(const QString& name);
};
