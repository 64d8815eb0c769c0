/*
 * Fills table LOG from the day files. open makes the log database fresh and connected, then
 * rebuild recreates the table and insertAll passes the decoded entries of the files through
 * OperationLogRow into one prepared insert. The table is recreated on the ordinary connection,
 * while the rows go through a bulk attachment with its own transaction. Files that cannot be read
 * are collected in the result; failures to store rows end the rebuild with an exception.
 */
#include "OperationLogTable.h"

#include "DayLogReader.h"
#include "LogWorkingCopy.h"
#include "OperationLog.h"
#include "OperationLogRow.h"
#include "core/AppError.h"
#include "core/DayCount.h"
#include "core/LogFolder.h"
#include "core/OperatorPrompt.h"
#include "storage/BulkAttachment.h"
#include "storage/BulkInserter.h"
#include "storage/BulkTransaction.h"
#include "storage/SqlScriptRunner.h"
#include "storage/TFrZData.h"

namespace {

// The record backups lie in the same log folder under names starting with K, which this pattern
// leaves out.
const QString DayFilePattern = QStringLiteral("Log*.Vlg");

// bindRow fills the nine placeholders by position, from 0 for TARIH to 8 for SAHA4, so a change in
// the column order has to be made in both places.
QString insertText() {
    return QStringLiteral("INSERT INTO LOG (TARIH, ISLEM, SONUC, SAAT, ADET, SAHA1, SAHA2, SAHA3, "
                          "SAHA4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

void runIgnoringErrors(const QSqlDatabase& log, const QString& script) {
    try {
        SqlScriptRunner::run(log, script);
    } catch (const AppError&) {
    }
}

const QString StoringFailed = QStringLiteral("İşlem listesi hazırlanamadı: ");

// A day count that names no date (a damaged entry) is stored as a NULL TARIH
// rather than refused.
void bindRow(BulkParameters& values, const OperationLogRow& row) {
    if (DateFromDayCount(row.TARIH).isValid())
        values.setDayCount(0, row.TARIH);
    else
        values.setNull(0);
    values.setInt32(1, row.ISLEM);
    values.setInt32(2, row.SONUC);
    values.setText(3, row.SAAT);
    values.setInt32(4, row.ADET);
    values.setInt32(5, row.SAHA1);
    values.setInt32(6, row.SAHA2);
    values.setInt32(7, row.SAHA3);
    values.setInt32(8, row.SAHA4);
}

} // namespace

OperationLogTable::OperationLogTable(const QSqlDatabase& log, FileReader reader)
    : log_(log), reader_(std::move(reader)) {}

QString OperationLogTable::readDayFile(const QString& path, QByteArray& bytes) {
    RegularFileReader::Result file = ReadLogFolderFile(path);
    bytes = std::move(file.bytes);
    return file.problem;
}

// The rows go through the client library's own calls in a transaction of
// their own, committed once: years of day files are hundreds of thousands of
// rows, and a QVariant per value would take most of the time.
OperationLogTable::Result OperationLogTable::rebuild(const QString& folder) {
    // Done before the bulk transaction begins: a rollback of the rows does not bring the earlier
    // table back.
    recreateTable();
    Result result;
    BulkAttachment attachment(log_, StoringFailed);
    BulkTransaction transaction(attachment);
    insertAll(transaction, folder, result);
    // An exception in insertAll skips this line, so the rows inserted up to then are never
    // committed.
    transaction.commit();
    return result;
}

OperationLogTable::Result OperationLogTable::open(TFrZData& data, OperatorPrompt& prompt) {
    BusyScope busy(prompt);
    // The returned flag is not needed: whether or not the copy succeeded, ZConLog is connected
    // once refresh returns, and the next line relies on that.
    LogWorkingCopy::refresh(data);
    return OperationLogTable(data.ZConLog()).rebuild(LogFolder);
}

void OperationLogTable::recreateTable() {
    runIgnoringErrors(log_, TFrZData::LogSil());
    runIgnoringErrors(log_, TFrZData::LogYarat());
}

void OperationLogTable::insertAll(BulkTransaction& transaction, const QString& folder,
                                  Result& result) {
    BulkInserter insert(transaction, insertText(), StoringFailed);
    QByteArray bytes;
    for (const QString& name : LogFolderFiles(folder, DayFilePattern)) {
        // No separator is added between the two, so `folder` has to end with one.
        const QString problem = reader_(folder + name, bytes);
        if (!problem.isEmpty()) {
            result.skippedFiles.append(name + QStringLiteral(": ") + problem);
            continue;
        }
        for (const OperationLogRecord& entry : DayLogReader::entriesOf(bytes)) {
            // One parameter set serves all rows. bindRow sets all nine values, TARIH to a day
            // count or to NULL, so nothing is left over from the previous row.
            bindRow(insert.parameters(), OperationLogRow::fromEntry(entry));
            insert.execute();
            ++result.rows;
        }
    }
}
