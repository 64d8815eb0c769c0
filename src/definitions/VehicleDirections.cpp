#include "VehicleDirections.h"

#include "storage/SqlNames.h"
#include "storage/SqlStatement.h"

#include <QSqlQuery>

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
