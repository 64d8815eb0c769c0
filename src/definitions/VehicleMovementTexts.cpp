/*
 * Turns directions and KM1 readings into display text and distances. The list form first pairs
 * each movement with the departure reading before it, then takes the distances one by one. It
 * relies on the caller's ZAMAN order and does not sort.
 */
#include "VehicleMovementTexts.h"

#include <QtMath>

const QString VehicleMovementTexts::Departure = QStringLiteral("Çıkış");
const QString VehicleMovementTexts::Arrival = QStringLiteral("Giriş");

bool VehicleMovementTexts::isDeparture(const QVariant& yon) {
    return !yon.isNull() && yon.toInt() != 0;
}

QString VehicleMovementTexts::YonStr(const QVariant& yon) {
    return isDeparture(yon) ? Departure : Arrival;
}

std::optional<qint64> VehicleMovementTexts::FarkKm(const Reading& movement,
                                                   const QVariant& departureKm) {
    if (isDeparture(movement.yon) || movement.km1.isNull() || departureKm.isNull())
        return std::nullopt;
    // Each reading is rounded before subtracting: 100.4 and 250.6 give 251 - 100 = 151, not 150.
    return qRound64(movement.km1.toDouble()) - qRound64(departureKm.toDouble());
}

QList<QVariant> VehicleMovementTexts::departureReadings(const QList<Reading>& movements) {
    QList<QVariant> readings;
    readings.reserve(movements.size());
    QVariant lastDeparture;
    for (const Reading& movement : movements) {
        // Appended before the update, so a departure gets the one before it, not itself: departure
        // 1000, arrival 1250, arrival 1300 yield null, 1000, 1000.
        readings.append(lastDeparture);
        if (isDeparture(movement.yon))
            lastDeparture = movement.km1.isNull() ? QVariant() : movement.km1;
    }
    return readings;
}

QList<std::optional<qint64>> VehicleMovementTexts::FarkKm(const QList<Reading>& movements) {
    const QList<QVariant> readings = departureReadings(movements);
    QList<std::optional<qint64>> distances;
    distances.reserve(movements.size());
    for (qsizetype i = 0; i < movements.size(); ++i)
        distances.append(FarkKm(movements.at(i), readings.at(i)));
    return distances;
}
