#pragma once

#include "BackupFileReader.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class BulkInserter;
class OperatorPrompt;
class TFrZData;

struct RecordLogImportResult {
    int files = 0; // backup files found in the log folder
    int rows = 0;  // LOGKAYIT rows written
    // Slots and files that were not taken, with the reason (never fatal).
    QList<BackupSlotProblem> skipped;
};

// "Güncelle" of the record log: every download backup file of the log folder
// read back into a fresh LOGKAYIT table of the log database (ZConLog), and a
// fresh, empty rebuild table (rebuildTableName()) for "Aktar".
//
// The log database is a scratch copy of the main one, so its tables are simply
// made again: LOGKAYIT, the copy of this year's patrol table (dropped, it is not
// needed there) and the rebuild table with its generator. A table or generator
// that is not there is not dropped, so a second run on the same copy works. A
// failing statement throws AppError with the server's message.
//
// The rows go in with one prepared statement in one transaction, committed at the
// end; an error on the way rolls them all back and throws. The operator sees
// "Kayıtlar Okunuyor : <percent> / 100" before each non-empty file and
// "İşlem Tamamlandı." at the end, through the prompt's progress.
class RecordLogImport {
public:
    // ISLEM of a re-imported row.
    static constexpr int ReimportMark = 32465;

    RecordLogImport(TFrZData& data, OperatorPrompt& prompt);

    // Reads LogFolder; needs CurrentDeTable (OpenDatabases) and a connected ZConLog.
    RecordLogImportResult run();

    // CurrentDeTable + "_A"; AppError while no year table has been chosen.
    static QString rebuildTableName();
    // Creates LOGKAYIT on `log` when it is missing (a fresh copy of the main
    // database has none).
    static void ensureLogTable(const QSqlDatabase& log);
    // What the operator is told about the slots of the backup files that were
    // skipped (at most the first ten); empty when nothing was skipped.
    static QString skippedMessage(const RecordLogImportResult& result);
    // The backup file's download time "yyyymmdd_hhnnss" out of "K_yyyymmdd_hhnnss.Vlg".
    static QString downloadTimeOf(const QString& fileName);

private:
    void recreateTables(const QString& rebuildTable);
    void dropTableIfPresent(const QString& table, const QString& dropStatement);
    void dropGeneratorIfPresent(const QString& generator);
    void importFiles(const QStringList& files, RecordLogImportResult& result);
    void importFile(int index, int count, const QString& fileName, BulkInserter& insert,
                    RecordLogImportResult& result);

    TFrZData& data_;
    OperatorPrompt& prompt_;
};
