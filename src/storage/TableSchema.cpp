/*
 * Both public lookups go through names(): each supplies an SQL text with one placeholder for the
 * table, and names() binds the stored form of the name, runs the query and returns its first
 * column as a list. The order of the list comes from the ORDER BY of each text, since names()
 * appends rows as they arrive. A table without matching rows gives an empty list; only a failing
 * query throws.
 */
#include "TableSchema.h"

#include "SqlNames.h"
#include "StorageErrors.h"
#include "core/AppError.h"

#include <QSqlError>
#include <QSqlQuery>

QStringList TableSchema::names(const QSqlDatabase& connection, const QString& sql,
                               const QString& tableName) {
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    query.prepare(sql);
    query.addBindValue(SqlNames::storedTableName(tableName));
    if (!query.exec()) {
        throw AppError(StorageErrors::describe(QStringLiteral("Tablo yapısı okunamadı: "),
                                               StorageErrors::serverText(query.lastError())));
    }
    QStringList result;
    // The system tables can hand names back padded with blanks to the column's full length;
    // untrimmed, they would not compare equal to plain column names.
    while (query.next())
        result.append(query.value(0).toString().trimmed());
    return result;
}

QStringList TableSchema::columns(const QSqlDatabase& connection, const QString& tableName) {
    return names(connection,
                 QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS "
                                "WHERE RDB$RELATION_NAME = ? ORDER BY RDB$FIELD_POSITION"),
                 tableName);
}

// The constraint leads to its index by name, and the index segments name the columns.
// S.RDB$FIELD_POSITION is the place within the key, not within the table, so a key (B, A) comes
// back as B, A.
QStringList TableSchema::primaryKey(const QSqlDatabase& connection, const QString& tableName) {
    return names(connection,
                 QStringLiteral("SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C "
                                "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                                "WHERE C.RDB$RELATION_NAME = ? "
                                "AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                                "ORDER BY S.RDB$FIELD_POSITION"),
                 tableName);
}
