#pragma once

#include "storage/BulkInserter.h"

#include <QString>

#include <optional>

// The two insert statements of a download, prepared once for all its rows in
// the store's bulk transaction: a patrol row of the DE table (KAYITNO from the
// table's trigger, SORGU empty) and a vehicle movement of the AR table (YON
// numbered afterwards). ZAMAN is in milliseconds since 30 December 1899 on the
// wall clock (BulkParameters::setMsecs).
class PatrolRowWriter {
public:
    // AppError with the server's message when a statement cannot be prepared.
    PatrolRowWriter(BulkTransaction& transaction, const QString& deTable, const QString& arTable,
                    int probeNumber);

    // False when the table refused the row for its values (a key or another
    // constraint, a conversion); the transaction goes on without it. AppError
    // with the server's message on any other error (a lock conflict, a
    // read-only database, a full disk, a lost connection); the transaction is
    // rolled back then.
    bool insertPatrol(qint64 zaman, std::optional<int> tip, std::optional<double> sicil);
    bool insertVehicle(double sicil, qint64 zaman);

    // Rows written so far, both tables.
    int written() const { return written_; }

private:
    bool run(BulkInserter& statement);

    BulkInserter patrol_;
    BulkInserter vehicle_;
    int written_ = 0;
};
