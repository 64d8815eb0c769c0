#include "VehicleDirections.h"

#include "DefinitionIndex.h"
#include "storage/BulkReader.h"
#include "storage/FirebirdError.h"
#include "storage/FirebirdLockWait.h"
#include "storage/SqlNames.h"
#include "storage/SqlStatement.h"
#include "storage/StorageErrors.h"

#include <QElapsedTimer>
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

int VehicleDirections::renumber(BulkTransaction& transaction, const QString& table,
                                const QList<double>& vehicles) {
    BulkReader block(transaction, renumberingBlock(SqlNames::tableIdentifier(table)), failure);
    int written = 0;
    for (const double sicil : vehicles) {
        block.parameters().setDouble(0, sicil);
        block.forEach([&written](const BulkRow& row) { written += row.int32(0); });
    }
    return written;
}

bool VehicleDirections::lockVehicles(BulkTransaction& transaction, QList<double> vehicles) {
    std::sort(vehicles.begin(), vehicles.end());
    BulkReader lock(transaction,
                    QStringLiteral("SELECT SICIL FROM TANIMLAR WHERE TIP = ? AND SICIL = ? "
                                   "WITH LOCK"),
                    failure);
    lock.parameters().setInt32(0, TomDefinition::VehicleTip);
    for (const double sicil : vehicles) {
        QElapsedTimer waited;
        waited.start();
        lock.parameters().setDouble(1, sicil);
        try {
            lock.forEach([](const BulkRow&) {}); // the row is locked when it is fetched
        } catch (const FirebirdError& error) {
            // The engine reports a row still held when its wait ran out, and a row
            // changed by a transaction that ended during the wait, alike; only the
            // second is worth another attempt. The engine counts its wait in whole
            // seconds of the clock, so it may give up to a second early.
            const bool timedOut = waited.elapsed() >= (FirebirdLockWait::seconds() - 1) * 1000;
            if (!timedOut && StorageErrors::isUpdateConflict(error.serverText()))
                return false;
            throw;
        }
    }
    return true;
}
