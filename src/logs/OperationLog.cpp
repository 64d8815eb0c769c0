#include "OperationLog.h"

#include "core/AppError.h"
#include "core/Clock.h"
#include "core/DayCount.h"
#include "core/LogFolder.h"
#include "core/TurkishFormat.h"

#include <QFile>

OperationLogRecord OperationLogEntry;

namespace {

constexpr qint32 Succeeded = 1;
constexpr qint32 Failed = 2;

[[noreturn]] void failWriting(const QString& path, const QString& reason) {
    throw AppError(QStringLiteral("İşlem kaydı dosyası yazılamadı: %1\n%2").arg(path, reason));
}

// What goes before the entry: the file-start entry in an empty file. A file
// whose length is not a whole number of entries (a write cut short) is first
// filled up to the next entry boundary; appending after the stray bytes would
// shift every later entry of the day and make them unreadable.
QByteArray bytesBeforeEntry(qint64 fileSize, double now) {
    if (fileSize == 0) {
        OperationLogRecord fileStart;
        fileStart.TARIH = now;
        return fileStart.toBytes();
    }
    const qint64 stray = fileSize % OperationLogRecord::Size;
    return stray == 0 ? QByteArray() : QByteArray(OperationLogRecord::Size - stray, '\0');
}

} // namespace

void ClearOperationLogEntry() {
    OperationLogEntry = OperationLogRecord();
}

QString OperationLogDayFile(const QDate& day) {
    return LogFolder + QStringLiteral("Log_") +
           TurkishFormat::format(QStringLiteral("yyyymmdd"), day, {}) + QStringLiteral(".Vlg");
}

void WriteOperationLog() {
    // Without a log folder the name would be relative to wherever the program
    // happens to run.
    if (LogFolder.isEmpty())
        throw AppError(QStringLiteral("İşlem kaydı klasörü belirlenmemiş."));
    const QDateTime now = appClock().now();
    const QString path = OperationLogDayFile(now.date());
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        failWriting(path, file.errorString());
    const qint64 size = file.size();
    const QByteArray bytes =
        bytesBeforeEntry(size, DayCountFromDateTime(now)) + OperationLogEntry.toBytes();
    if (!file.seek(size) || file.write(bytes) != bytes.size() || !file.flush())
        failWriting(path, file.errorString());
    file.close();
}

OperationLogRecord& BeginOperationLog(qint32 code) {
    ClearOperationLogEntry();
    OperationLogEntry.TARIH = DayCountFromDateTime(appClock().now());
    OperationLogEntry.ISLEM = code;
    OperationLogEntry.SONUC = Failed;
    return OperationLogEntry;
}

void FinishOperationLog(bool succeeded) {
    if (succeeded)
        OperationLogEntry.SONUC = Succeeded;
    WriteOperationLog();
}
