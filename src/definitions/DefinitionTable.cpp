/*
 * Reads and writes the definitions in TANIMLAR, one SQL statement per operation, on the main
 * connection. The reads that return definitions share one column list and turn rows into records
 * by position, so that list and recordOf() must change together. Inserting and replacing a row
 * validate the record before any SQL runs. Changes stay in the open transaction until commit() is
 * called, so a caller can group several of them.
 */
#include "DefinitionTable.h"

#include "DefinitionValidation.h"
#include "core/AppError.h"
#include "storage/SqlStatement.h"
#include "storage/TFrZData.h"

#include <QSqlQuery>
#include <QtMath>

namespace {

// Holds the FROM clause and a trailing blank but not the word SELECT, so that a query can put
// FIRST 1 in front and append its WHERE or ORDER BY directly.
const QString Columns =
    QStringLiteral("TIP, SICIL, AD, TOMID, TEL, ADRES, ACIKLAMA, FOTO FROM TANIMLAR ");
const QString ReadFailure = QStringLiteral("Tanımlar okunamadı: ");
const QString WriteFailure = QStringLiteral("Tanım kaydedilemedi: ");

// The indexes follow the order of Columns. SICIL is rounded because it is read as floating point,
// NULL texts become empty strings, and TOMID alone is trimmed.
DefinitionRecord recordOf(const QSqlQuery& query) {
    return {query.value(0).toInt(),    qRound(query.value(1).toDouble()),
            query.value(2).toString(), query.value(3).toString().trimmed(),
            query.value(4).toString(), query.value(5).toString(),
            query.value(6).toString(), query.value(7).toString()};
}

QList<DefinitionRecord> recordsOf(QSqlQuery query) {
    QList<DefinitionRecord> records;
    while (query.next())
        records.append(recordOf(query));
    return records;
}

// Only the first row is read; no row at all gives an empty optional, not an error.
std::optional<DefinitionRecord> firstOf(QSqlQuery query) {
    if (!query.next())
        return std::nullopt;
    return recordOf(query);
}

// The columns an insert or update writes, in the statements' order.
QVariantList valuesOf(const DefinitionRecord& r) {
    return {r.tip, r.sicil, r.ad, r.tomId, r.tel, r.adres, r.aciklama, r.foto};
}

// An UPDATE that matches no row succeeds in SQL, so the missing definition shows only in the
// affected count. Qt's -1 for an unknown count is refused like 0.
void requireOneRow(const QSqlQuery& query, int tip, int sicil) {
    if (query.numRowsAffected() < 1)
        throw AppError(QStringLiteral("Tanım bulunamadı (Tür %1, No %2); başka bir kullanıcı "
                                      "silmiş olabilir.")
                           .arg(tip)
                           .arg(sicil));
}

} // namespace

DefinitionTable::DefinitionTable(TFrZData& data) : data_(data) {}

QList<DefinitionRecord> DefinitionTable::list(std::optional<int> tip) const {
    if (!tip)
        return recordsOf(SqlStatement::run(data_.ZCon(),
                                           QStringLiteral("SELECT ") + Columns +
                                               QStringLiteral("ORDER BY TIP, SICIL"),
                                           {}, ReadFailure));
    return recordsOf(SqlStatement::run(data_.ZCon(),
                                       QStringLiteral("SELECT ") + Columns +
                                           QStringLiteral("WHERE TIP = ? ORDER BY SICIL"),
                                       {*tip}, ReadFailure));
}

std::optional<DefinitionRecord> DefinitionTable::find(int tip, int sicil) const {
    return firstOf(SqlStatement::run(data_.ZCon(),
                                     QStringLiteral("SELECT ") + Columns +
                                         QStringLiteral("WHERE TIP = ? AND SICIL = ?"),
                                     {tip, sicil}, ReadFailure));
}

// The key is trimmed and upper-cased here and the column upper-cased in the query, so "
// 0000ab12cd34 " finds a row holding 0000AB12CD34.
std::optional<DefinitionRecord> DefinitionTable::ownerOfTomId(const QString& tomId) const {
    const QString key = tomId.trimmed().toUpper();
    // Returning before the query keeps an empty TOMID from matching the definitions that have
    // none.
    if (key.isEmpty())
        return std::nullopt;
    return firstOf(
        SqlStatement::run(data_.ZCon(),
                          QStringLiteral("SELECT FIRST 1 ") + Columns +
                              QStringLiteral("WHERE UPPER(TOMID) = ? ORDER BY TIP, SICIL"),
                          {key}, ReadFailure));
}

// MAX over an empty table still returns one row, holding NULL, which converts to 0;
// NewDefinitionDefaults then starts at 1.
int DefinitionTable::largestSicil() const {
    QSqlQuery query = SqlStatement::run(
        data_.ZCon(), QStringLiteral("SELECT MAX(SICIL) FROM TANIMLAR"), {}, ReadFailure);
    return query.next() ? qRound(query.value(0).toDouble()) : 0;
}

int DefinitionTable::rowCount() const {
    QSqlQuery query = SqlStatement::run(
        data_.ZCon(), QStringLiteral("SELECT COUNT(*) FROM TANIMLAR"), {}, ReadFailure);
    return query.next() ? query.value(0).toInt() : 0;
}

// A NULL TOMID is left out as well as a blank one, because comparing NULL with '' is not true in
// SQL.
int DefinitionTable::tomCount() const {
    QSqlQuery query = SqlStatement::run(
        data_.ZCon(), QStringLiteral("SELECT COUNT(*) FROM TANIMLAR WHERE TRIM(TOMID) <> ''"), {},
        ReadFailure);
    return query.next() ? query.value(0).toInt() : 0;
}

void DefinitionTable::insert(const DefinitionRecord& record) {
    DefinitionValidation::check(record);
    SqlStatement::run(data_.ZCon(),
                      QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID, TEL, ADRES, "
                                     "ACIKLAMA, FOTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      valuesOf(record), WriteFailure);
}

// The record's eight values fill the SET list and the old key follows for the WHERE, so the order
// of the bound values matters. Moving definition (2, 5) to kind 3 binds 3 and 5 first and 2 and 5
// last.
void DefinitionTable::update(int oldTip, int oldSicil, const DefinitionRecord& record) {
    DefinitionValidation::check(record);
    QSqlQuery query = SqlStatement::run(
        data_.ZCon(),
        QStringLiteral("UPDATE TANIMLAR SET TIP = ?, SICIL = ?, AD = ?, TOMID = ?, TEL = ?, "
                       "ADRES = ?, ACIKLAMA = ?, FOTO = ? WHERE TIP = ? AND SICIL = ?"),
        valuesOf(record) + QVariantList{oldTip, oldSicil}, WriteFailure);
    requireOneRow(query, oldTip, oldSicil);
}

// Unlike update() and setTomId(), the affected count is not checked, so removing a missing key
// passes quietly.
void DefinitionTable::remove(int tip, int sicil) {
    SqlStatement::run(data_.ZCon(),
                      QStringLiteral("DELETE FROM TANIMLAR WHERE TIP = ? AND SICIL = ?"),
                      {tip, sicil}, QStringLiteral("Tanım silinemedi: "));
}

// Writes this one column and leaves the others as they are in the database, which a full update()
// from an older record would overwrite. The text is stored as given, without a call to
// DefinitionValidation.
void DefinitionTable::setTomId(int tip, int sicil, const QString& tomId) {
    QSqlQuery query = SqlStatement::run(
        data_.ZCon(), QStringLiteral("UPDATE TANIMLAR SET TOMID = ? WHERE TIP = ? AND SICIL = ?"),
        {tomId, tip, sicil}, WriteFailure);
    requireOneRow(query, tip, sicil);
}

// Commits whatever is pending on the main connection, including changes made there by other
// classes.
void DefinitionTable::commit() {
    data_.commitMain();
}
