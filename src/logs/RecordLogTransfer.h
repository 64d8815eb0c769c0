#pragma once

#include <QString>

class Dataset;
class OperatorPrompt;
class TFrZData;

struct RecordLogTransferResult {
    int stored = 0;
    int skipped = 0;    // rows the table refused
    QString firstError; // the server's message for the first refused row
};

// "Aktar" of the record log: the list's rows, in its ZAMAN order, appended to the
// rebuild table of the log database (see RecordLogImport::rebuildTableName) as
// patrol rows of probe 1: ZAMAN, KALEMNO 1, the definition's TIP and SICIL (TIP 32
// or 64 and no SICIL for the two probe events, neither for a TOM without a
// definition); KAYITNO comes from the table's trigger.
//
// ZConLog commits every statement on its own, so each row is kept as soon as it
// is written; a row the table refuses is counted and the loop goes on. The
// operator sees "Kayıtlar Aktarılıyor : <row> / <rows>" for each row and
// "İşlem Tamamlandır" at the end, through the prompt's progress.
class RecordLogTransfer {
public:
    RecordLogTransfer(TFrZData& data, OperatorPrompt& prompt);

    // `qryLog` is the open list (RecordLogList). AppError when `table` is missing
    // from the log database.
    RecordLogTransferResult run(const Dataset& qryLog, const QString& table);
    // What the operator is told about refused rows; empty when none was refused.
    static QString skippedMessage(const RecordLogTransferResult& result);

private:
    TFrZData& data_;
    OperatorPrompt& prompt_;
};
