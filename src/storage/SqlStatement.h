#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// Runs a statement with bound values on a connection; any failure is an AppError
// whose text is `failure` (a Turkish sentence that says what could not be done,
// ending in ": ") followed by the server's message, a lock conflict explained as
// StorageErrors::describe does. Values go to the statement's ? markers in order,
// never into its text; a null QVariant is NULL (but Qt's driver writes it into
// a NOT NULL column as a zero value instead of letting the server refuse
// it). Queries are forward-only: rows are read once, in order.
class SqlStatement {
public:
    // Prepares `sql`, binds `values`, executes it and returns the query before its
    // first row (for a change: numRowsAffected()).
    static QSqlQuery run(const QSqlDatabase& database, const QString& sql,
                         const QVariantList& values, const QString& failure);

    // A statement executed many times is prepared once ...
    static QSqlQuery prepare(const QSqlDatabase& database, const QString& sql,
                             const QString& failure);
    // ... and executed with each use's values (all of its markers, in order).
    static void execute(QSqlQuery& query, const QVariantList& values, const QString& failure);

    // The AppError of a query whose last step failed.
    [[noreturn]] static void fail(const QSqlQuery& query, const QString& failure);
};
