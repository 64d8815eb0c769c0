#include "PatrolRowWriter.h"

#include "core/AppError.h"
#include "storage/SqlNames.h"
#include "storage/StorageErrors.h"

#include <QSqlError>
#include <QVariant>

namespace {

[[noreturn]] void fail(const QSqlQuery& query) {
    throw AppError(StorageErrors::describe(QStringLiteral("Kayıtlar yazılamadı: "),
                                           StorageErrors::serverText(query.lastError())));
}

void prepareOrFail(QSqlQuery& query, const QString& sql) {
    if (!query.prepare(sql))
        fail(query);
}

template <typename T> QVariant nullable(std::optional<T> value) {
    return value ? QVariant::fromValue(*value) : QVariant(QMetaType::fromType<T>());
}

} // namespace

PatrolRowWriter::PatrolRowWriter(const QSqlDatabase& database, const QString& deTable,
                                 const QString& arTable, int probeNumber)
    : patrol_(database), vehicle_(database) {
    prepareOrFail(patrol_, QStringLiteral("INSERT INTO %1 (KALEMNO, ZAMAN, TIP, SICIL) "
                                          "VALUES (?, ?, ?, ?)")
                               .arg(SqlNames::tableIdentifier(deTable)));
    prepareOrFail(vehicle_, QStringLiteral("INSERT INTO %1 (SICIL, ZAMAN, KALEMNO) "
                                           "VALUES (?, ?, ?)")
                                .arg(SqlNames::tableIdentifier(arTable)));
    patrol_.bindValue(0, probeNumber);
    vehicle_.bindValue(2, probeNumber);
}

bool PatrolRowWriter::insertPatrol(const QDateTime& zaman, std::optional<int> tip,
                                   std::optional<double> sicil) {
    patrol_.bindValue(1, zaman);
    patrol_.bindValue(2, nullable(tip));
    patrol_.bindValue(3, nullable(sicil));
    return run(patrol_);
}

bool PatrolRowWriter::insertVehicle(double sicil, const QDateTime& zaman) {
    vehicle_.bindValue(0, sicil);
    vehicle_.bindValue(1, zaman);
    return run(vehicle_);
}

// Firebird undoes a failed statement alone, so the transaction goes on after a
// refused row. Any other error is no verdict on the row: the rows after it
// would fail the same way, or be kept while this one is lost.
bool PatrolRowWriter::run(QSqlQuery& statement) {
    if (!statement.exec()) {
        if (StorageErrors::isContentRefusal(statement.lastError()))
            return false;
        fail(statement);
    }
    ++written_;
    return true;
}
