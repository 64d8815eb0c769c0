/*
 * Rewrites the YON column of a movement table so that the rows of each listed vehicle, taken in
 * time order, alternate 1, 0, 1 and so on. Both statements are prepared once and run again with
 * new bindings for each vehicle. An SQL error leaves through fail() as an AppError; no transaction
 * is opened here, so updates sent before the error are the caller's to undo.
 */
#include "VehicleDirections.h"

#include "core/AppError.h"
#include "storage/SqlNames.h"
#include "storage/StorageErrors.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {

[[noreturn]] void fail(const QSqlQuery& query) {
    throw AppError(
        StorageErrors::describe(QStringLiteral("Araç hareketlerinin yönleri yazılamadı: "),
                                StorageErrors::serverText(query.lastError())));
}

struct Movement {
    QDateTime zaman;
    QVariant yon;
};

// Takes all rows of one vehicle into memory, so that no cursor is open on the table while its rows
// are updated. finish() frees the result but leaves the statement prepared for the next vehicle.
QList<Movement> movementsOf(QSqlQuery& select, double sicil) {
    select.bindValue(0, sicil);
    if (!select.exec())
        fail(select);
    QList<Movement> movements;
    while (select.next())
        movements.append({select.value(0).toDateTime(), select.value(1)});
    select.finish();
    return movements;
}

} // namespace

void VehicleDirections::renumber(const QSqlDatabase& database, const QString& table,
                                 const QList<double>& vehicles) {
    const QString name = SqlNames::tableIdentifier(table);
    QSqlQuery select(database);
    select.setForwardOnly(true);
    QSqlQuery update(database);
    if (!select.prepare(
            QStringLiteral("SELECT ZAMAN, YON FROM %1 WHERE SICIL = ? ORDER BY ZAMAN").arg(name)))
        fail(select);
    if (!update.prepare(
            QStringLiteral("UPDATE %1 SET YON = ? WHERE SICIL = ? AND ZAMAN = ?").arg(name)))
        fail(update);
    for (const double sicil : vehicles) {
        const QList<Movement> movements = movementsOf(select, sicil);
        for (qsizetype i = 0; i < movements.size(); ++i) {
            const int yon = i % 2 == 0 ? 1 : 0;
            const QVariant& stored = movements.at(i).yon;
            // toInt() turns NULL into 0, so without the null test an unset direction at an odd
            // index would pass for a stored 0.
            if (!stored.isNull() && stored.toInt() == yon)
                continue;
            update.bindValue(0, yon);
            update.bindValue(1, sicil);
            update.bindValue(2, movements.at(i).zaman);
            if (!update.exec())
                fail(update);
        }
    }
}
