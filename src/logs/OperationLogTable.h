#pragma once

#include "OperationLogRecord.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

class OperatorPrompt;
class TFrZData;

// The operation-log viewer's table LOG, rebuilt from the day files every time
// the viewer opens: the day files are the log, LOG is only their listing.
class OperationLogTable {
public:
    // Reads a whole file into `bytes`; false when it cannot be read.
    using FileReader = std::function<bool(const QString& path, QByteArray& bytes)>;

    struct Result {
        int rows = 0;
        // Names of the day files that could not be read and are missing from LOG.
        QStringList skippedFiles;
    };

    explicit OperationLogTable(const QSqlDatabase& log, FileReader reader = readWholeFile);

    // The entries of a day file's bytes, in file order, as the viewer lists them:
    // the first is the file-start entry (ISLEM 158, SONUC 1 whatever its bytes
    // hold). Only whole entries: trailing bytes short of an entry are ignored.
    static QList<OperationLogRecord> entriesOf(const QByteArray& dayFile);

    // Drops and creates LOG (errors ignored: there may be no LOG to drop, and
    // a table that cannot be created shows in the insert), then inserts every
    // entry of every "Log*.Vlg" file of `folder`, files in name order, in one
    // transaction. A file that cannot be read is skipped. AppError when the rows
    // cannot be stored; LOG then holds none of them.
    Result rebuild(const QString& folder);

    // What opening the viewer does, with the busy cursor shown throughout: a
    // fresh working copy of the main database as the log database (a failed copy
    // leaves the previous one in use), then the rebuild from LogFolder.
    static Result open(TFrZData& data, OperatorPrompt& prompt);

    static bool readWholeFile(const QString& path, QByteArray& bytes);

private:
    void recreateTable();
    void insertAll(const QString& folder, Result& result);
    [[noreturn]] void failStoring(const QString& serverText);

    QSqlDatabase log_;
    FileReader reader_;
};
