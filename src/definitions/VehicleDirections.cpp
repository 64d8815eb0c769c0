#include "VehicleDirections.h"

#include "storage/SqlNames.h"
#include "storage/SqlStatement.h"

#include <QDateTime>
#include <QSqlQuery>

namespace {

const QString failure = QStringLiteral("Araç hareketlerinin yönleri yazılamadı: ");

struct Movement {
    QDateTime zaman;
    QVariant yon;
};

QList<Movement> movementsOf(QSqlQuery& select, double sicil) {
    SqlStatement::execute(select, {sicil}, failure);
    QList<Movement> movements;
    while (select.next())
        movements.append({select.value(0).toDateTime(), select.value(1)});
    select.finish();
    return movements;
}

} // namespace

int VehicleDirections::renumber(const QSqlDatabase& database, const QString& table,
                                const QList<double>& vehicles) {
    const QString name = SqlNames::tableIdentifier(table);
    QSqlQuery select = SqlStatement::prepare(
        database,
        QStringLiteral("SELECT ZAMAN, YON FROM %1 WHERE SICIL = ? ORDER BY ZAMAN").arg(name),
        failure);
    QSqlQuery update = SqlStatement::prepare(
        database, QStringLiteral("UPDATE %1 SET YON = ? WHERE SICIL = ? AND ZAMAN = ?").arg(name),
        failure);
    int written = 0;
    for (const double sicil : vehicles) {
        const QList<Movement> movements = movementsOf(select, sicil);
        for (qsizetype i = 0; i < movements.size(); ++i) {
            const int yon = i % 2 == 0 ? 1 : 0;
            const QVariant& stored = movements.at(i).yon;
            if (!stored.isNull() && stored.toInt() == yon)
                continue;
            SqlStatement::execute(update, {yon, sicil, movements.at(i).zaman}, failure);
            ++written;
        }
    }
    return written;
}
