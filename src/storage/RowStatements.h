#pragma once

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

// A statement text with the values for its placeholders, in order.
struct BoundStatement {
    QString text;
    QVariantList values;
    bool isEmpty() const { return text.isEmpty(); }
};

// Builds the statements that write one row of a table. Values are always bound;
// names are quoted (SqlNames). A row is found by its primary key; a table without
// one (SOFOR) has no way to tell two equal rows apart, so the row is found by all
// its original column values and the statement touches at most one row (ROWS 1):
// of two identical rows, one changes and the other stays.
class RowStatements {
public:
    // `keyColumns` empty: the table has no primary key.
    RowStatements(QString tableName, QStringList keyColumns);

    // Every non-null column of `row`; null columns are left to the table's defaults.
    BoundStatement insert(const QSqlRecord& row) const;
    // Sets the columns whose values differ between `original` and `changed`;
    // empty when nothing changed.
    BoundStatement update(const QSqlRecord& original, const QSqlRecord& changed) const;
    BoundStatement remove(const QSqlRecord& original) const;

    bool hasKey() const { return !keyColumns_.isEmpty(); }

private:
    // The WHERE clause (with its leading space) that finds `original`, and the
    // ROWS 1 limit for a table without a key.
    QString rowCondition(const QSqlRecord& original, QVariantList& values) const;
    QString table() const;

    QString tableName_;
    QStringList keyColumns_;
};
