#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// One movement of a vehicle (a row of an AR table) with the names of its
// driver and route. Columns that may be empty are null QVariants.
struct VehicleMovement {
    double sicil = 0;
    QDateTime zaman;
    QVariant kalemNo;
    QVariant yon;    // 1 departure, 0 arrival
    QVariant driver; // SOFOR.SNO
    QString driverName;
    QVariant route; // GUZERGAH.GNO
    QString routeName;
    QVariant km1;
};
