#include "OperationLogTable.h"

#include "LogWorkingCopy.h"
#include "OperationLog.h"
#include "OperationLogRow.h"
#include "core/AppError.h"
#include "core/DayCount.h"
#include "core/LogFolder.h"
#include "core/OperatorPrompt.h"
#include "storage/SqlScriptRunner.h"
#include "storage/StorageErrors.h"
#include "storage/TFrZData.h"

#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr qint32 Succeeded = 1;

const QString DayFilePattern = QStringLiteral("Log*.Vlg");

QString insertText() {
    return QStringLiteral("INSERT INTO LOG (TARIH, ISLEM, SONUC, SAAT, ADET, SAHA1, SAHA2, SAHA3, "
                          "SAHA4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

// The timestamp as the wall clock of the day count, to the millisecond. Built
// without a time zone, so no daylight-saving rule can move it; a day count that
// names no date (a damaged entry) is stored as NULL rather than refused.
QVariant timestamp(double dayCount) {
    const QDate date = DateFromDayCount(dayCount);
    if (!date.isValid())
        return QVariant(QMetaType::fromType<QDateTime>());
    return QDateTime(date, TimeFromDayCount(dayCount), Qt::UTC);
}

void runIgnoringErrors(const QSqlDatabase& log, const QString& script) {
    try {
        SqlScriptRunner::run(log, script);
    } catch (const AppError&) {
    }
}

void bindRow(QSqlQuery& insert, const OperationLogRow& row) {
    insert.bindValue(0, timestamp(row.TARIH));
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

QList<OperationLogRecord> OperationLogTable::entriesOf(const QByteArray& dayFile) {
    QList<OperationLogRecord> entries;
    entries.reserve(dayFile.size() / OperationLogRecord::Size);
    for (qsizetype at = 0; at + OperationLogRecord::Size <= dayFile.size();
         at += OperationLogRecord::Size)
        entries.append(OperationLogRecord::fromBytes(dayFile.constData() + at));
    if (!entries.isEmpty()) {
        entries.first().ISLEM = FileStartCode;
        entries.first().SONUC = Succeeded;
    }
    return entries;
}

bool OperationLogTable::readWholeFile(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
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
        if (!reader_(folder + name, bytes)) {
            result.skippedFiles.append(name);
            continue;
        }
        for (const OperationLogRecord& entry : entriesOf(bytes)) {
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
