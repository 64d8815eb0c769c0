#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <optional>

// The two insert statements of a download, prepared once for all its rows: a
// patrol row of the DE table (KAYITNO from the table's trigger, SORGU empty) and
// a vehicle movement of the AR table (YON numbered afterwards).
class PatrolRowWriter {
public:
    // AppError with the server's message when a statement cannot be prepared.
    PatrolRowWriter(const QSqlDatabase& database, const QString& deTable, const QString& arTable,
                    int probeNumber);

    // False when the table refused the row for its values (a key or another
    // constraint, a conversion); the transaction goes on without it. AppError
    // with the server's message on any other error (a lock conflict, a
    // read-only database, a full disk, a lost connection).
    bool insertPatrol(const QDateTime& zaman, std::optional<int> tip, std::optional<double> sicil);
    bool insertVehicle(double sicil, const QDateTime& zaman);

    // Rows written so far, both tables.
    int written() const { return written_; }

private:
    bool run(QSqlQuery& statement);

    QSqlQuery patrol_;
    QSqlQuery vehicle_;
    int written_ = 0;
};
