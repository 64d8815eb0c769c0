#include "OperationLogTable.h"

#include "DayLogReader.h"
#include "LogWorkingCopy.h"
#include "OperationLog.h"
#include "OperationLogRow.h"
#include "core/AppError.h"
#include "core/LogFolder.h"
#include "core/OperatorPrompt.h"
#include "storage/SqlScriptRunner.h"
#include "storage/StorageErrors.h"
#include "storage/TFrZData.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString DayFilePattern = QStringLiteral("Log*.Vlg");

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

void bindRow(QSqlQuery& insert, const OperationLogRow& row) {
    insert.bindValue(0, row.tarihTimestamp());
    insert.bindValue(1, row.ISLEM);
    insert.bindValue(2, row.SONUC);
    insert.bindValue(3, row.SAAT);
    insert.bindValue(4, row.ADET);
    insert.bindValue(5, row.SAHA1);
    insert.bindValue(6, row.SAHA2);
    insert.bindValue(7, row.SAHA3);
    insert.bindValue(8, row.SAHA4);
}

} // namespace

OperationLogTable::OperationLogTable(const QSqlDatabase& log, FileReader reader)
    : log_(log), reader_(std::move(reader)) {}

QString OperationLogTable::readDayFile(const QString& path, QByteArray& bytes) {
    RegularFileReader::Result file = ReadLogFolderFile(path);
    bytes = std::move(file.bytes);
    return file.problem;
}

OperationLogTable::Result OperationLogTable::rebuild(const QString& folder) {
    recreateTable();
    Result result;
    if (!log_.transaction())
        failStoring(StorageErrors::serverText(log_.lastError()));
    try {
        insertAll(folder, result);
    } catch (...) {
        log_.rollback();
        throw;
    }
    if (!log_.commit()) {
        const QString serverText = StorageErrors::serverText(log_.lastError());
        log_.rollback();
        failStoring(serverText);
    }
    return result;
}

OperationLogTable::Result OperationLogTable::open(TFrZData& data, OperatorPrompt& prompt) {
    BusyScope busy(prompt);
    LogWorkingCopy::refresh(data);
    return OperationLogTable(data.ZConLog()).rebuild(LogFolder);
}

void OperationLogTable::recreateTable() {
    runIgnoringErrors(log_, TFrZData::LogSil());
    runIgnoringErrors(log_, TFrZData::LogYarat());
}

void OperationLogTable::insertAll(const QString& folder, Result& result) {
    QSqlQuery insert(log_);
    if (!insert.prepare(insertText()))
        failStoring(StorageErrors::serverText(insert.lastError()));
    QByteArray bytes;
    for (const QString& name : LogFolderFiles(folder, DayFilePattern)) {
        const QString problem = reader_(folder + name, bytes);
        if (!problem.isEmpty()) {
            result.skippedFiles.append(name + QStringLiteral(": ") + problem);
            continue;
        }
        for (const OperationLogRecord& entry : DayLogReader::entriesOf(bytes)) {
            bindRow(insert, OperationLogRow::fromEntry(entry));
            if (!insert.exec())
                failStoring(StorageErrors::serverText(insert.lastError()));
            ++result.rows;
        }
    }
}

void OperationLogTable::failStoring(const QString& serverText) {
    throw AppError(
        StorageErrors::describe(QStringLiteral("İşlem listesi hazırlanamadı: "), serverText));
}
