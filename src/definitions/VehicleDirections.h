#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// A vehicle's movements alternate between leaving and arriving: after new
// movements are stored, YON of all the vehicle's rows of the year is numbered
// again 1, 0, 1, 0, ... in time order, the earliest 1. Only rows whose YON
// changes are written.
class VehicleDirections {
public:
    // For each SICIL of `vehicles`, on the AR table `table`; the number of rows
    // written. AppError with the server's message.
    static int renumber(const QSqlDatabase& database, const QString& table,
                        const QList<double>& vehicles);
};
