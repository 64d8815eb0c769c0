/*
 * Prepares, binds and executes one statement, turning a failure at either server step into an
 * AppError through fail(). run() chains prepare() and execute(); a caller that repeats a statement
 * calls those two itself and keeps the query between uses.
 */
#include "SqlStatement.h"

#include "StorageErrors.h"
#include "core/AppError.h"

#include <QSqlError>

QSqlQuery SqlStatement::run(const QSqlDatabase& database, const QString& sql,
                            const QVariantList& values, const QString& failure) {
    QSqlQuery query = prepare(database, sql, failure);
    execute(query, values, failure);
    return query;
}

QSqlQuery SqlStatement::prepare(const QSqlDatabase& database, const QString& sql,
                                const QString& failure) {
    QSqlQuery query(database);
    // Set before the statement is prepared and executed, so the driver need not cache rows for
    // moving backwards.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(query, failure);
    return query;
}

void SqlStatement::execute(QSqlQuery& query, const QVariantList& values, const QString& failure) {
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values.at(i));
    if (!query.exec())
        fail(query, failure);
}

void SqlStatement::fail(const QSqlQuery& query, const QString& failure) {
    throw AppError(StorageErrors::describe(failure, StorageErrors::serverText(query.lastError())));
}
