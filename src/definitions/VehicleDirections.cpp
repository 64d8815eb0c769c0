#include "VehicleDirections.h"

#include "DefinitionIndex.h"
#include "storage/FirebirdLockWait.h"
#include "storage/SqlNames.h"
#include "storage/SqlStatement.h"
#include "storage/StorageErrors.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

const QString failure = QStringLiteral("Araç hareketlerinin yönleri yazılamadı: ");

// The walk runs on the server: a vehicle may have tens of thousands of
// movements in a year, and a round trip per row written would make deleting
// its first movement take seconds. The block says how many rows it wrote.
QString renumberingBlock(const QString& table) {
    return QStringLiteral(
               "EXECUTE BLOCK (S DOUBLE PRECISION = ?) RETURNS (WRITTEN INTEGER) AS "
               "DECLARE N INTEGER = 0; DECLARE Z TIMESTAMP; DECLARE Y SMALLINT; "
               "DECLARE W SMALLINT; "
               "BEGIN "
               "  WRITTEN = 0; "
               "  FOR SELECT ZAMAN, YON FROM %1 WHERE SICIL = :S ORDER BY ZAMAN INTO :Z, :Y DO "
               "  BEGIN "
               "    W = 1 - MOD(N, 2); "
               "    IF (Y IS DISTINCT FROM W) THEN "
               "    BEGIN "
               "      UPDATE %1 SET YON = :W WHERE SICIL = :S AND ZAMAN = :Z; "
               "      WRITTEN = WRITTEN + 1; "
               "    END "
               "    N = N + 1; "
               "  END "
               "  SUSPEND; "
               "END")
        .arg(table);
}

} // namespace

int VehicleDirections::renumber(const QSqlDatabase& database, const QString& table,
                                const QList<double>& vehicles) {
    QSqlQuery block = SqlStatement::prepare(
        database, renumberingBlock(SqlNames::tableIdentifier(table)), failure);
    int written = 0;
    for (const double sicil : vehicles) {
        SqlStatement::execute(block, {sicil}, failure);
        // The block runs when its row is fetched: a refusal shows there.
        if (!block.next())
            SqlStatement::fail(block, failure);
        written += block.value(0).toInt();
        block.finish();
    }
    return written;
}

bool VehicleDirections::lockVehicles(const QSqlDatabase& database, QList<double> vehicles) {
    std::sort(vehicles.begin(), vehicles.end());
    QSqlQuery lock = SqlStatement::prepare(
        database,
        QStringLiteral("SELECT SICIL FROM TANIMLAR WHERE TIP = ? AND SICIL = ? WITH LOCK"),
        failure);
    for (const double sicil : vehicles) {
        QElapsedTimer waited;
        waited.start();
        SqlStatement::execute(lock, {TomDefinition::VehicleTip, sicil}, failure);
        // The row is locked when it is fetched.
        while (lock.next()) {
        }
        if (lock.lastError().isValid()) {
            // The engine reports a row still held when its wait ran out, and a row
            // changed by a transaction that ended during the wait, alike; only the
            // second is worth another attempt.
            const bool timedOut = waited.elapsed() >= FirebirdLockWait::seconds() * 1000;
            if (!timedOut &&
                StorageErrors::isUpdateConflict(StorageErrors::serverText(lock.lastError())))
                return false;
            SqlStatement::fail(lock, failure);
        }
        lock.finish();
    }
    return true;
}
