#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

class BulkTransaction;

// A vehicle's movements alternate between leaving and arriving: after new
// movements are stored, YON of all the vehicle's rows of the year is numbered
// again 1, 0, 1, 0, ... in time order, the earliest 1. Only rows whose YON
// changes are written. Through Qt's driver for the vehicle window's own
// transaction, through the bulk path for the download's store.
class VehicleDirections {
public:
    // For each SICIL of `vehicles`, on the AR table `table`; the number of rows
    // written. AppError with the server's message.
    static int renumber(const QSqlDatabase& database, const QString& table,
                        const QList<double>& vehicles);
    static int renumber(BulkTransaction& transaction, const QString& table,
                        const QList<double>& vehicles);

    // Two transactions that store movements of one vehicle at once (two
    // workstations downloading) would each number the directions without the
    // other's movements. So a writer locks the vehicles' definition rows until its
    // transaction ends, before it numbers: the second one waits there for the
    // first. False when a transaction that locked one of them ended after this
    // transaction began: its movements are not visible here, so the caller rolls
    // back and stores again in a new transaction. Locked in SICIL order, so two
    // writers never wait for each other in turn. AppError with the server's
    // message otherwise (a row still held after FirebirdLockWait::seconds(), a
    // lost connection). Either way `transaction` is rolled back unless this
    // returns true. The engine's wait is good to a second only: with a wait of
    // one second (FirebirdLockWait) every conflict is taken for a held row.
    static bool lockVehicles(BulkTransaction& transaction, QList<double> vehicles);
};
