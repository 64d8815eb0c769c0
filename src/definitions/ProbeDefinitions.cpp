/*
 * Lists, finds, adds, renames and deletes the rows of VARDELON. Each change first checks its
 * arguments and whether the row exists, then runs one statement and commits it, so a refused call
 * writes nothing. Range and length problems are built as texts by static functions and raised as
 * AppError by check().
 */
#include "ProbeDefinitions.h"

#include "core/AppError.h"
#include "storage/ProbeNames.h"
#include "storage/SqlStatement.h"
#include "storage/TFrZData.h"

#include <QSqlQuery>

namespace {

const QString WriteFailure = QStringLiteral("Vardelon tanımı kaydedilemedi: ");

// Raises the text of numberProblem() or nameProblem(); an empty text means there is nothing to
// refuse.
void check(const QString& problem) {
    if (!problem.isEmpty())
        throw AppError(problem);
}

// An empty name is no name: AD stays NULL, as a row added in the window without
// a name keeps it.
QVariant nameValue(const QString& name) {
    return name.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(name);
}

} // namespace

ProbeDefinitions::ProbeDefinitions(TFrZData& data) : data_(data) {}

// The number stays 64 bits wide until this test has passed, because the callers then narrow it to
// int or quint16.
QString ProbeDefinitions::numberProblem(qint64 number) {
    if (number >= 0 && number <= LargestNumber)
        return QString();
    return QStringLiteral("Vardelon numarası 0 ile %1 arasında olmalıdır (%2 yazıldı).")
        .arg(LargestNumber)
        .arg(number);
}

QString ProbeDefinitions::nameProblem(const QString& name) {
    if (name.size() <= NameLength)
        return QString();
    return QStringLiteral("Vardelon adı en fazla %1 karakter olabilir (%2 karakter yazıldı).")
        .arg(NameLength)
        .arg(name.size());
}

QList<ProbeDefinition> ProbeDefinitions::list() const {
    QSqlQuery query =
        SqlStatement::run(data_.ZCon(), QStringLiteral("SELECT SNO, AD FROM VARDELON ORDER BY SNO"),
                          {}, QStringLiteral("Vardelon tanımları okunamadı: "));
    QList<ProbeDefinition> rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString().trimmed()});
    return rows;
}

std::optional<ProbeDefinition> ProbeDefinitions::find(qint64 number) const {
    // An impossible number simply has no row. The test must come before the cast below: 65537 as a
    // quint16 would be 1 and find another probe's name.
    if (!numberProblem(number).isEmpty())
        return std::nullopt;
    const std::optional<QString> name = ProbeNames(data_.ZCon()).nameOf(quint16(number));
    if (!name)
        return std::nullopt;
    return ProbeDefinition{int(number), *name};
}

// Gives separate messages for a number out of range and for one without a row, which find() does
// not tell apart.
ProbeDefinition ProbeDefinitions::require(qint64 number) const {
    check(numberProblem(number));
    const std::optional<ProbeDefinition> row = find(number);
    if (!row)
        throw AppError(QStringLiteral("%1 numaralı Vardelon tanımlı değil.").arg(number));
    return *row;
}

ProbeDefinition ProbeDefinitions::add(qint64 number, const QString& name) {
    check(numberProblem(number));
    check(nameProblem(name));
    // Looking first gives the operator a message naming the number instead of the database's key
    // error.
    if (find(number))
        throw AppError(QStringLiteral("%1 numaralı Vardelon zaten tanımlı.").arg(number));
    SqlStatement::run(data_.ZCon(), QStringLiteral("INSERT INTO VARDELON (SNO, AD) VALUES (?, ?)"),
                      {int(number), nameValue(name)}, WriteFailure);
    data_.commitMain();
    // Built from the arguments, not read back from the table.
    return {int(number), name};
}

ProbeDefinition ProbeDefinitions::rename(qint64 number, const QString& name) {
    // Called only for its refusal; without it, renaming a missing number would update no row and
    // still look successful.
    require(number);
    check(nameProblem(name));
    SqlStatement::run(data_.ZCon(), QStringLiteral("UPDATE VARDELON SET AD = ? WHERE SNO = ?"),
                      {nameValue(name), int(number)}, WriteFailure);
    data_.commitMain();
    return {int(number), name};
}

ProbeDefinition ProbeDefinitions::remove(qint64 number) {
    // Read before the delete, since afterwards the name to return would be gone.
    const ProbeDefinition row = require(number);
    SqlStatement::run(data_.ZCon(), QStringLiteral("DELETE FROM VARDELON WHERE SNO = ?"),
                      {int(number)}, QStringLiteral("Vardelon tanımı silinemedi: "));
    data_.commitMain();
    return row;
}
