#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// What a vehicle's movement reads as: its direction ("Çıkış" for a departure,
// "Giriş" for an arrival) and, for an arrival, the distance driven since the
// departure before it.
//
// The distance belongs to the order of the movements, not to the order in which
// anybody looks at them: an arrival's distance is its KM1 minus the KM1 of the
// latest departure before it in ZAMAN order, both rounded to whole kilometres.
// It is empty for a departure, for an arrival with no departure before it, and
// when either reading is missing (a departure without KM1 gives the arrival
// after it no distance; an earlier departure does not stand in for it).
class VehicleMovementTexts {
public:
    // What distances are computed from: one movement's direction and reading.
    struct Reading {
        QVariant yon;
        QVariant km1;
    };

    static const QString Departure; // "Çıkış"
    static const QString Arrival;   // "Giriş"

    // YON other than 0 is a departure; an empty YON counts as 0.
    static bool isDeparture(const QVariant& yon);
    static QString YonStr(const QVariant& yon);
    // The distance of a movement given the KM1 of the departure before it (null
    // when there is none or it has no reading).
    static std::optional<qint64> FarkKm(const Reading& movement, const QVariant& departureKm);
    // The KM1 of the latest departure before each movement of `movements`,
    // which are in ZAMAN order; null where there is none.
    static QList<QVariant> departureReadings(const QList<Reading>& movements);
    // The distance of each movement of `movements`, in ZAMAN order.
    static QList<std::optional<qint64>> FarkKm(const QList<Reading>& movements);
};
