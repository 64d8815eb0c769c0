#pragma once

#include "logs/OperationLogRow.h"

#include <QByteArray>
#include <QString>

#include <ibase.h>
#include <vector>

// The log tables' rows written through the Firebird client library with
// nothing of the program in between: the baseline of the operation-log rebuild
// (LOG) and of the record-log import (LOGKAYIT). Each run opens its own
// connection to the log database, prepares one INSERT, executes it per row in
// one transaction and commits; the rows are converted before the clock starts.
// The table must exist and be empty; the time covers prepare, inserts and commit.
class EngineLogInserts {
public:
    struct LogRow {
        ISC_TIMESTAMP tarih{};
        short tarihNull = 0;
        ISC_LONG numbers[7]{}; // ISLEM, SONUC, ADET, SAHA1 .. SAHA4
        QByteArray saat;       // UTF-8, the connection's character set
    };
    struct SlotRow {
        QByteArray saat;
        QByteArray tomId;
        QByteArray download;
    };

    static std::vector<LogRow> logRows(const std::vector<OperationLogRow>& rows);
    // Milliseconds for `rows` into LOG of the log database at `path`.
    static double intoLog(const QString& path, const std::vector<LogRow>& rows);
    // Milliseconds for `rows` into LOGKAYIT with TARIH `tarih` (a day count) and
    // ISLEM `islem` on every row, as the record-log import writes them.
    static double intoLogKayit(const QString& path, double tarih, int islem,
                               const std::vector<SlotRow>& rows);
};
