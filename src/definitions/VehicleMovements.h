#pragma once

#include "VehicleMovement.h"
#include "VehicleMovementTexts.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// A vehicle's movements of one year (an AR table): read in ZAMAN order with the
// names of their drivers and routes, completed, added and deleted as the vehicle
// window does it. After every change the vehicle's directions are numbered again
// (VehicleDirections: the earliest movement a departure, then alternating, only
// changed rows written); the change and the renumbering are kept together or
// not at all (a savepoint in the connection's open transaction). Nothing is
// committed here: the caller commits, as the windows leave it to the main
// connection's transaction.
//
// The vehicle is a definition of TIP 4; drivers and routes must exist in SOFOR
// and GUZERGAH. Refusals and the server's errors are AppErrors with a Turkish
// text.
class VehicleMovements {
public:
    // What a change sets; what is not given stays as it is.
    struct Change {
        std::optional<int> driver;
        std::optional<int> route;
        std::optional<qint64> km;
    };
    enum class Outcome { Changed, Created };

    // KM1 is a FLOAT: whole numbers are exact up to this one.
    static constexpr qint64 LargestKm = 16777216;

    VehicleMovements(QSqlDatabase database, QString table);

    const QString& table() const { return table_; }
    // The plate (AD) of the vehicle (TIP 4) with this SICIL; AppError when there
    // is none.
    QString requireVehicle(double sicil) const;
    QList<VehicleMovement> read(double sicil) const;
    // Directions and readings alone, in ZAMAN order, with each movement's ZAMAN.
    QList<QDateTime> readings(double sicil, QList<VehicleMovementTexts::Reading>& readings) const;

    // Sets what `change` gives on the movement at `zaman`; a movement that is not
    // there is added with them, as a row typed into the window's grid is.
    Outcome set(double sicil, const QDateTime& zaman, const Change& change);
    // False when the vehicle has no movement at `zaman`.
    bool remove(double sicil, const QDateTime& zaman);
    // The vehicle's directions numbered again; the number of rows written.
    int renumber(double sicil);

private:
    void requireRow(const QString& sql, int number, const QString& refusal) const;
    void check(const Change& change) const;
    bool exists(double sicil, const QDateTime& zaman) const;
    void update(double sicil, const QDateTime& zaman, const Change& change);
    void insert(double sicil, const QDateTime& zaman, const Change& change);

    QSqlDatabase database_;
    QString table_;
    QString identifier_;
};
