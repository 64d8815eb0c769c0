/*
 * Turns one record into the text of an INSERT, UPDATE or DELETE and the list of values for its ?
 * marks; nothing is executed here. Text and list grow side by side, so the nth mark belongs to the
 * nth value. update() and remove() share rowCondition(), which appends its values to the list it
 * is given, and so it must run after the SET values have been collected.
 */
#include "RowStatements.h"

#include "SqlNames.h"

#include <QSqlField>

namespace {

// Values a row can be found by: large objects cannot be compared with '='.
bool isComparable(const QSqlField& field) {
    return field.metaType().id() != QMetaType::QByteArray;
}

// Two nulls are equal and a null differs from any value, so a change from 0 or an empty text to
// null still counts as a change.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

} // namespace

RowStatements::RowStatements(QString tableName, QStringList keyColumns)
    : tableName_(std::move(tableName)), keyColumns_(std::move(keyColumns)) {}

QString RowStatements::table() const {
    return SqlNames::tableIdentifier(tableName_);
}

BoundStatement RowStatements::insert(const QSqlRecord& row) const {
    BoundStatement statement;
    QStringList columns;
    QStringList marks;
    for (int i = 0; i < row.count(); ++i) {
        if (row.isNull(i))
            continue;
        columns.append(SqlNames::quoted(row.fieldName(i)));
        marks.append(QStringLiteral("?"));
        statement.values.append(row.value(i));
    }
    // With all columns null there is nothing to list, and empty parentheses are not valid SQL.
    if (columns.isEmpty()) {
        statement.text = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table());
        return statement;
    }
    statement.text =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table(), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return statement;
}

BoundStatement RowStatements::update(const QSqlRecord& original, const QSqlRecord& changed) const {
    BoundStatement statement;
    QStringList assignments;
    for (int i = 0; i < changed.count(); ++i) {
        const QString name = changed.fieldName(i);
        // The original is looked up by name, not by position, so the two records may order their
        // columns differently. A column the original lacks reads as null there: it is written when
        // the new value is not null.
        if (sameValue(original.value(name), changed.value(i)))
            continue;
        // A typed null is written as NULL: bound, the driver would send the
        // type's default value (0 for a number) instead.
        if (changed.isNull(i)) {
            assignments.append(SqlNames::quoted(name) + QStringLiteral(" = NULL"));
            continue;
        }
        assignments.append(SqlNames::quoted(name) + QStringLiteral(" = ?"));
        statement.values.append(changed.value(i));
    }
    if (assignments.isEmpty())
        return {};
    // The SET marks stand before the WHERE marks in the text, so the condition's values must
    // follow those already in the list.
    const QString condition = rowCondition(original, statement.values);
    statement.text = QStringLiteral("UPDATE %1 SET %2%3")
                         .arg(table(), assignments.join(QStringLiteral(", ")), condition);
    return statement;
}

BoundStatement RowStatements::remove(const QSqlRecord& original) const {
    BoundStatement statement;
    const QString condition = rowCondition(original, statement.values);
    statement.text = QStringLiteral("DELETE FROM %1%2").arg(table(), condition);
    return statement;
}

// With the key columns A and B, A being 5 and B null, the result is WHERE "A" = ? AND "B" IS NULL,
// and 5 is the one value appended.
QString RowStatements::rowCondition(const QSqlRecord& original, QVariantList& values) const {
    QStringList terms;
    const auto addTerm = [&](const QString& name) {
        const QVariant value = original.value(name);
        // In SQL a comparison with NULL is never true, so "= ?" would not find the row.
        if (value.isNull()) {
            terms.append(SqlNames::quoted(name) + QStringLiteral(" IS NULL"));
            return;
        }
        terms.append(SqlNames::quoted(name) + QStringLiteral(" = ?"));
        values.append(value);
    };
    // The key values come from the original record, so a row whose key itself is being changed is
    // still found under its old key.
    if (hasKey()) {
        for (const QString& name : keyColumns_)
            addTerm(name);
        return QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    }
    for (int i = 0; i < original.count(); ++i) {
        // Rows that differ just in a skipped column count as identical here.
        if (isComparable(original.field(i)))
            addTerm(original.fieldName(i));
    }
    const QString where = terms.isEmpty()
                              ? QString()
                              : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return where + QStringLiteral(" ROWS 1");
}
