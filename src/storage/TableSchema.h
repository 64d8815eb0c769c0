#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What the system tables say about one table: its columns and its primary key,
// by their exact stored names. Throws AppError with the server's message when the
// system tables cannot be read.
class TableSchema {
public:
    // Columns in their field position order; empty for a missing table.
    static QStringList columns(const QSqlDatabase& connection, const QString& tableName);
    // Columns of the primary key in key order; empty when the table has none.
    static QStringList primaryKey(const QSqlDatabase& connection, const QString& tableName);

private:
    static QStringList names(const QSqlDatabase& connection, const QString& sql,
                             const QString& tableName);
};
