#pragma once

#include "OperationLogRecord.h"

// An operation-log entry begun when its operation begins (TARIH, ISLEM, SONUC 2)
// and written when it ends. It is kept aside instead of in the program-wide
// entry: events run while records are read and stored, and whatever they start
// may write an entry of its own in between.
class PendingLogEntry {
public:
    explicit PendingLogEntry(qint32 code);

    OperationLogRecord& fields() { return entry_; }
    // Writes the entry with SONUC 1 when `succeeded`; AppError when the day file
    // cannot be written.
    void write(bool succeeded);
    // The same on a way out that already carries an error: a day file that
    // cannot be written must not hide the error the operator has to read.
    void writeKeepingError();

private:
    OperationLogRecord entry_;
};
