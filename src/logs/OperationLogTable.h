#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

class BulkTransaction;
class OperatorPrompt;
class TFrZData;

// The operation-log viewer's table LOG, rebuilt from the day files every time
// the viewer opens: the day files are the log, LOG is only their listing.
class OperationLogTable {
public:
    // Reads a whole day file into `bytes`: the empty text when it was read,
    // otherwise why it was not (Turkish, without the file's name).
    using FileReader = std::function<QString(const QString& path, QByteArray& bytes)>;

    struct Result {
        int rows = 0;
        // The day files that were not read and are missing from LOG, each as its
        // name, ": " and why ("Log_20140615.Vlg: dosya çok büyük (...)").
        QStringList skippedFiles;
    };

    explicit OperationLogTable(const QSqlDatabase& log, FileReader reader = readDayFile);

    // Drops and creates LOG (errors ignored: there may be no LOG to drop, and
    // a table that cannot be created shows in the insert), then inserts every
    // entry of every "Log*.Vlg" file of `folder` (DayLogReader), files in name
    // order, in one transaction. A file that is not read is skipped. AppError when the rows
    // cannot be stored; LOG then holds none of them.
    Result rebuild(const QString& folder);

    // What opening the viewer does, with the busy cursor shown throughout: a
    // fresh working copy of the main database as the log database (a failed copy
    // leaves the previous one in use), then the rebuild from LogFolder.
    static Result open(TFrZData& data, OperatorPrompt& prompt);

    // The log folder's reading rules (ReadLogFolderFile): a regular file, no
    // symbolic link, at most MaxLogFolderFileSize bytes.
    static QString readDayFile(const QString& path, QByteArray& bytes);

private:
    void recreateTable();
    void insertAll(BulkTransaction& transaction, const QString& folder, Result& result);

    QSqlDatabase log_;
    FileReader reader_;
};
