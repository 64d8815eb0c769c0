/*
 * Reads and changes one vehicle's rows in a yearly table through SQL on the connection it is
 * given. set() and remove() follow one path: check that the vehicle exists, open a savepoint,
 * write, number the directions again, release the savepoint. The release comes last, so an
 * exception on the way leaves the savepoint unreleased.
 */
#include "VehicleMovements.h"

#include "VehicleDirections.h"
#include "core/AppError.h"
#include "storage/SqlNames.h"
#include "storage/SqlSavepoint.h"
#include "storage/SqlStatement.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

const QString readFailure = QStringLiteral("Araç hareketleri okunamadı: ");
const QString writeFailure = QStringLiteral("Araç hareketi yazılamadı: ");
const QString savepointName = QStringLiteral("VEHICLE_MOVEMENT");

QVariant orNull(const std::optional<int>& value) {
    return value ? QVariant(*value) : QVariant();
}

QVariant kmOrNull(const std::optional<qint64>& value) {
    return value ? QVariant(double(*value)) : QVariant();
}

// Fixed notation without decimals: QString::number's default would show 1234567 as 1.23457e+06 in
// the message.
QString sicilText(double sicil) {
    return QString::number(sicil, 'f', 0);
}

} // namespace

// The identifier is made from table_, not from the parameter, which has been moved from by then;
// table_ must therefore stay declared before identifier_.
VehicleMovements::VehicleMovements(QSqlDatabase database, QString table)
    : database_(std::move(database)), table_(std::move(table)),
      identifier_(SqlNames::tableIdentifier(table_)) {}

// The TIP condition also refuses a SICIL that belongs to another kind of definition.
QString VehicleMovements::requireVehicle(double sicil) const {
    QSqlQuery query = SqlStatement::run(
        database_, QStringLiteral("SELECT AD FROM TANIMLAR WHERE TIP = 4 AND SICIL = ?"), {sicil},
        readFailure);
    if (!query.next())
        throw AppError(QStringLiteral("%1 numaralı araç tanımlı değil.").arg(sicilText(sicil)));
    return query.value(0).toString();
}

QList<VehicleMovement> VehicleMovements::read(double sicil) const {
    // Names come from subqueries instead of joins, so a movement with no driver or route, or an
    // unknown one, still gives its row. FIRST 1 keeps a driver number found twice in SOFOR from
    // failing the subquery, which may return one value only.
    QSqlQuery query = SqlStatement::run(
        database_,
        QStringLiteral("SELECT A.ZAMAN, A.KALEMNO, A.YON, A.SOFOR, "
                       "(SELECT FIRST 1 S.AD FROM SOFOR S WHERE S.SNO = A.SOFOR), A.MEKAN, "
                       "(SELECT G.AD FROM GUZERGAH G WHERE G.GNO = A.MEKAN), A.KM1 "
                       "FROM %1 A WHERE A.SICIL = ? ORDER BY A.ZAMAN")
            .arg(identifier_),
        {sicil}, readFailure);
    QList<VehicleMovement> movements;
    while (query.next()) {
        VehicleMovement movement;
        movement.sicil = sicil;
        movement.zaman = query.value(0).toDateTime();
        movement.kalemNo = query.value(1);
        movement.yon = query.value(2);
        movement.driver = query.value(3);
        movement.driverName = query.value(4).toString();
        movement.route = query.value(5);
        movement.routeName = query.value(6).toString();
        movement.km1 = query.value(7);
        movements.append(movement);
    }
    return movements;
}

// Fills both lists in step: the time at index i belongs to the reading at index i. Old contents of
// `readings` are dropped.
QList<QDateTime> VehicleMovements::readings(double sicil,
                                            QList<VehicleMovementTexts::Reading>& readings) const {
    QSqlQuery query = SqlStatement::run(
        database_,
        QStringLiteral("SELECT ZAMAN, YON, KM1 FROM %1 WHERE SICIL = ? ORDER BY ZAMAN")
            .arg(identifier_),
        {sicil}, readFailure);
    QList<QDateTime> times;
    readings.clear();
    while (query.next()) {
        times.append(query.value(0).toDateTime());
        readings.append({query.value(1), query.value(2)});
    }
    return times;
}

VehicleMovements::Outcome VehicleMovements::set(double sicil, const QDateTime& zaman,
                                                const Change& change) {
    requireVehicle(sicil);
    // Both checks run before the savepoint and the write, so a refused change touches no row.
    check(change);
    SqlSavepoint savepoint(database_, savepointName);
    const bool present = exists(sicil, zaman);
    if (present)
        update(sicil, zaman, change);
    else
        insert(sicil, zaman, change);
    // insert() gives no YON, and a row added in the middle shifts the later ones: between a 1 and
    // a 0 it takes 0 and the old 0 becomes 1.
    renumber(sicil);
    savepoint.release();
    return present ? Outcome::Changed : Outcome::Created;
}

bool VehicleMovements::remove(double sicil, const QDateTime& zaman) {
    requireVehicle(sicil);
    SqlSavepoint savepoint(database_, savepointName);
    const QSqlQuery deletion = SqlStatement::run(
        database_, QStringLiteral("DELETE FROM %1 WHERE SICIL = ? AND ZAMAN = ?").arg(identifier_),
        {sicil, zaman}, writeFailure);
    // Nothing deleted leaves the order as it was, so no renumbering is needed.
    if (deletion.numRowsAffected() < 1)
        return false;
    renumber(sicil);
    savepoint.release();
    return true;
}

int VehicleMovements::renumber(double sicil) {
    return VehicleDirections::renumber(database_, table_, {sicil});
}

void VehicleMovements::requireRow(const QString& sql, int number, const QString& refusal) const {
    QSqlQuery query = SqlStatement::run(database_, sql, {number}, readFailure);
    if (!query.next() || query.value(0).toInt() == 0)
        throw AppError(refusal.arg(number));
}

void VehicleMovements::check(const Change& change) const {
    if (change.driver)
        requireRow(QStringLiteral("SELECT COUNT(*) FROM SOFOR WHERE SNO = ?"), *change.driver,
                   QStringLiteral("%1 numaralı şoför tanımlı değil."));
    if (change.route)
        requireRow(QStringLiteral("SELECT COUNT(*) FROM GUZERGAH WHERE GNO = ?"), *change.route,
                   QStringLiteral("%1 numaralı güzergah tanımlı değil."));
    // Both ends are allowed. 16777217 is refused since a FLOAT would store it as 16777216.
    if (change.km && (*change.km < 0 || *change.km > LargestKm))
        throw AppError(QStringLiteral("Km. 0 ile %1 arasında olmalı.").arg(LargestKm));
}

bool VehicleMovements::exists(double sicil, const QDateTime& zaman) const {
    QSqlQuery query = SqlStatement::run(
        database_,
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SICIL = ? AND ZAMAN = ?").arg(identifier_),
        {sicil, zaman}, readFailure);
    return query.next() && query.value(0).toInt() > 0;
}

// Builds SET from the given fields only, adding each assignment together with its value so that
// placeholders and values keep the same order: driver 3 and km 1200 give SOFOR = ?, KM1 = ? bound
// to 3 and 1200, then SICIL and ZAMAN.
void VehicleMovements::update(double sicil, const QDateTime& zaman, const Change& change) {
    QStringList assignments;
    QVariantList values;
    if (change.driver) {
        assignments << QStringLiteral("SOFOR = ?");
        values << *change.driver;
    }
    if (change.route) {
        assignments << QStringLiteral("MEKAN = ?");
        values << *change.route;
    }
    if (change.km) {
        assignments << QStringLiteral("KM1 = ?");
        values << double(*change.km);
    }
    // An UPDATE with an empty SET would be a syntax error; set() still renumbers and answers
    // Changed.
    if (assignments.isEmpty())
        return;
    values << sicil << zaman;
    SqlStatement::run(database_,
                      QStringLiteral("UPDATE %1 SET %2 WHERE SICIL = ? AND ZAMAN = ?")
                          .arg(identifier_, assignments.join(QStringLiteral(", "))),
                      values, writeFailure);
}

// Fields the change leaves out go in as NULL.
void VehicleMovements::insert(double sicil, const QDateTime& zaman, const Change& change) {
    SqlStatement::run(
        database_,
        QStringLiteral("INSERT INTO %1 (SICIL, ZAMAN, SOFOR, MEKAN, KM1) VALUES (?, ?, ?, ?, ?)")
            .arg(identifier_),
        {sicil, zaman, orNull(change.driver), orNull(change.route), kmOrNull(change.km)},
        writeFailure);
}
