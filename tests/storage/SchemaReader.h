#pragma once

#include "StorageFixture.h"

#include <QStringList>

// Reads what the database really holds from Firebird's system tables, as short
// texts that a test compares with what the schema should be.
class SchemaReader {
public:
    explicit SchemaReader(const SideConnection& connection) : db_(connection) {}

    QStringList tables() const;
    // "NAME TYPE" with " NOT NULL" when the column refuses nulls; a column of a
    // domain shows the domain's name as its type. In column order.
    QStringList columns(const QString& table) const;
    // "NAME PRIMARY KEY TABLE (COL, COL)" for every constraint of user tables.
    QStringList constraints() const;
    // "NAME TABLE (COL, COL)" for every index that is not a constraint's.
    QStringList indexes() const;
    QStringList generators() const;
    // "NAME TABLE BEFORE INSERT ACTIVE" for user triggers.
    QStringList triggers() const;
    // "T_YESNO CHAR(1) DEFAULT 'F' CHECK (...)".
    QString domain(const QString& name) const;

private:
    QStringList texts(const QString& sql, const QVariantList& values = {}) const;
    QString segments(const QString& index) const;

    const SideConnection& db_;
};
