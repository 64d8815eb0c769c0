#include "EarlierRows.h"

#include "core/AppError.h"
#include "storage/SqlNames.h"
#include "storage/StorageErrors.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

template <typename T> std::optional<T> optionalValue(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    return value.value<T>();
}

// The probe's rows of `table` in the span; `columns` are what the key needs.
QSqlQuery selectSpan(const QSqlDatabase& database, const QString& columns, const QString& table,
                     int probeNumber, const QDateTime& from, const QDateTime& to) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE KALEMNO = ? AND ZAMAN BETWEEN ? AND ?")
                      .arg(columns, SqlNames::tableIdentifier(table)));
    query.addBindValue(probeNumber);
    query.addBindValue(from);
    query.addBindValue(to);
    if (!query.exec()) {
        throw AppError(StorageErrors::describe(
            QStringLiteral("%1 tablosundaki kayıtlar okunamadı: ").arg(table),
            StorageErrors::serverText(query.lastError())));
    }
    return query;
}

} // namespace

size_t qHash(const EarlierRows::Key& key, size_t seed) {
    return qHashMulti(seed, key.vehicle, key.second, key.tip.value_or(-1),
                      key.sicil.value_or(-1.5));
}

EarlierRows EarlierRows::load(const QSqlDatabase& database, const QString& deTable,
                              const QString& arTable, int probeNumber, const QDateTime& from,
                              const QDateTime& to) {
    EarlierRows rows;
    rows.readPatrolRows(database, deTable, probeNumber, from, to);
    rows.readVehicleRows(database, arTable, probeNumber, from, to);
    return rows;
}

void EarlierRows::readPatrolRows(const QSqlDatabase& database, const QString& table,
                                 int probeNumber, const QDateTime& from, const QDateTime& to) {
    QSqlQuery query =
        selectSpan(database, QStringLiteral("ZAMAN, TIP, SICIL"), table, probeNumber, from, to);
    while (query.next()) {
        ++counts_[{false, secondOf(query.value(0).toDateTime()), optionalValue<int>(query.value(1)),
                   optionalValue<double>(query.value(2))}];
    }
}

void EarlierRows::readVehicleRows(const QSqlDatabase& database, const QString& table,
                                  int probeNumber, const QDateTime& from, const QDateTime& to) {
    QSqlQuery query =
        selectSpan(database, QStringLiteral("ZAMAN, SICIL"), table, probeNumber, from, to);
    while (query.next()) {
        ++counts_[{true, secondOf(query.value(0).toDateTime()), std::nullopt,
                   query.value(1).toDouble()}];
    }
}

qint64 EarlierRows::secondOf(const QDateTime& zaman) {
    return zaman.date().toJulianDay() * 86400 + zaman.time().msecsSinceStartOfDay() / 1000;
}

bool EarlierRows::takePatrol(const QDateTime& zaman, std::optional<int> tip,
                             std::optional<double> sicil) {
    return take({false, secondOf(zaman), tip, sicil});
}

bool EarlierRows::takeVehicle(double sicil, const QDateTime& zaman) {
    return take({true, secondOf(zaman), std::nullopt, sicil});
}

bool EarlierRows::take(const Key& key) {
    const auto found = counts_.find(key);
    if (found == counts_.end() || found.value() == 0)
        return false;
    --found.value();
    return true;
}
