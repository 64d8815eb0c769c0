#pragma once

#include <QByteArray>
#include <QString>

// A SELECT fetched row by row through the Firebird client library directly, on a
// connection of its own, in one transaction, every column of every row looked
// at: the engine's own speed for a read, which the program's reads are set
// against.
class EngineFetch {
public:
    double ms = 0;
    int rows = 0;

    static EngineFetch run(const QString& databasePath, const QByteArray& sql);
};
