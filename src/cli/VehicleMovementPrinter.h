#pragma once

#include "definitions/VehicleMovement.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// How the vehicle actions show movements: a JSON object per movement (its time
// in the program's text, the direction as YON and as the window's text, driver
// and route with their names, KM1, the arrival's distance and the probe), or a
// table with a line per movement for a person to read.
class VehicleMovementPrinter {
public:
    // The distance of each movement of `movements` (in ZAMAN order, all the
    // vehicle's movements of the year), as VehicleMovementTexts::FarkKm gives it.
    static QList<std::optional<qint64>> distances(const QList<VehicleMovement>& movements);
    static QJsonObject json(const VehicleMovement& movement, std::optional<qint64> distance);
    // `distances` by position.
    static QJsonArray json(const QList<VehicleMovement>& movements,
                           const QList<std::optional<qint64>>& distances);
    static QString table(const QList<VehicleMovement>& movements,
                         const QList<std::optional<qint64>>& distances);
};
