/*
 * Keeps a count of a probe's stored rows, so that a repeated download can tell which records the
 * tables already hold. load() fills the counts from both tables under a key of row kind, second,
 * TIP and SICIL; takePatrol and takeVehicle build the same kind of key and use up one row. Both
 * sides must build keys alike: a difference in any part makes the match fail, and the record is
 * stored again.
 */
#include "EarlierRows.h"

#include "storage/BulkReader.h"
#include "storage/SqlNames.h"

#include <functional>

namespace {

// The caller has already read the value, so for a null column that number is simply dropped here.
template <typename T> std::optional<T> optionalValue(const BulkRow& row, int column, T value) {
    return row.isNull(column) ? std::nullopt : std::optional<T>(value);
}

// Hands the probe's rows of `table` in the span to `row`; `columns` are what
// the key needs.
void forEachInSpan(BulkTransaction& transaction, const QString& columns, const QString& table,
                   int probeNumber, qint64 from, qint64 to,
                   const std::function<void(const BulkRow&)>& row) {
    BulkReader reader(
        transaction,
        QStringLiteral("SELECT %1 FROM %2 WHERE KALEMNO = ? AND ZAMAN BETWEEN ? AND ?")
            .arg(columns, SqlNames::tableIdentifier(table)),
        QStringLiteral("%1 tablosundaki kayıtlar okunamadı: ").arg(table));
    reader.parameters().setInt32(0, probeNumber);
    reader.parameters().setMsecs(1, from);
    reader.parameters().setMsecs(2, to);
    reader.forEach(row);
}

} // namespace

size_t qHash(const EarlierRows::Key& key, size_t seed) {
    // Missing values hash as -1 and -1.5. A real TIP of -1 would only share the hash, since
    // equality compares the optionals themselves.
    return qHashMulti(seed, key.vehicle, key.second, key.tip.value_or(-1),
                      key.sicil.value_or(-1.5));
}

EarlierRows EarlierRows::load(BulkTransaction& transaction, const QString& deTable,
                              const QString& arTable, int probeNumber, qint64 from, qint64 to) {
    EarlierRows rows;
    rows.readPatrolRows(transaction, deTable, probeNumber, from, to);
    rows.readVehicleRows(transaction, arTable, probeNumber, from, to);
    return rows;
}

void EarlierRows::readPatrolRows(BulkTransaction& transaction, const QString& table,
                                 int probeNumber, qint64 from, qint64 to) {
    forEachInSpan(
        transaction, QStringLiteral("ZAMAN, TIP, SICIL"), table, probeNumber, from, to,
        [this](const BulkRow& row) {
            // A new key starts at 0, so two equal rows in the same second leave a count of 2.
            ++counts_[{false, secondOf(row.msecs(0)), optionalValue<int>(row, 1, row.int32(1)),
                       optionalValue<double>(row, 2, row.real(2))}];
        });
}

void EarlierRows::readVehicleRows(BulkTransaction& transaction, const QString& table,
                                  int probeNumber, qint64 from, qint64 to) {
    forEachInSpan(transaction, QStringLiteral("ZAMAN, SICIL"), table, probeNumber, from, to,
                  [this](const BulkRow& row) {
                      // TIP stays empty, as in takeVehicle; the leading flag keeps these rows
                      // apart from patrol rows with no TIP and the same SICIL.
                      ++counts_[{true, secondOf(row.msecs(0)), std::nullopt, row.real(1)}];
                  });
}

qint64 EarlierRows::secondOf(qint64 zaman) {
    // Division drops the milliseconds: 5000 and 5999 both become second 5.
    return zaman / 1000;
}

bool EarlierRows::takePatrol(qint64 zaman, std::optional<int> tip, std::optional<double> sicil) {
    return take({false, secondOf(zaman), tip, sicil});
}

bool EarlierRows::takeVehicle(double sicil, qint64 zaman) {
    return take({true, secondOf(zaman), std::nullopt, sicil});
}

bool EarlierRows::take(const Key& key) {
    const auto found = counts_.find(key);
    // A used-up key stays in the hash with count 0, so an absent key and a spent one are both
    // tested.
    if (found == counts_.end() || found.value() == 0)
        return false;
    --found.value();
    return true;
}
