#include "OperationLog.h"

#include "core/AppError.h"
#include "core/Clock.h"
#include "core/DayCount.h"
#include "core/FileDescriptor.h"
#include "core/LogFolder.h"
#include "core/PrivateFiles.h"
#include "core/TurkishFormat.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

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

void lockExclusively(const FileDescriptor& file, const QString& path) {
    int locked = 0;
    do {
        locked = ::flock(file.get(), LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0)
        failWriting(path, FileDescriptor::lastError());
}

} // namespace

void ClearOperationLogEntry() {
    OperationLogEntry = OperationLogRecord();
}

QString OperationLogDayFile(const QDate& day) {
    return LogFolder + QStringLiteral("Log_") +
           TurkishFormat::format(QStringLiteral("yyyymmdd"), day, {}) + QStringLiteral(".Vlg");
}

// Several processes log into the same day file (the desktop program, a
// scheduled vardelon-cli download). The file is opened for appending and held
// under an exclusive advisory lock from the moment its size is looked at until
// the entry is written, so the file-start entry is written once and no entry
// lands on another: each goes in with one write() at the end of the file.
void WriteOperationLog() {
    // Without a log folder the name would be relative to wherever the program
    // happens to run.
    if (LogFolder.isEmpty())
        throw AppError(QStringLiteral("İşlem kaydı klasörü belirlenmemiş."));
    const QDateTime now = appClock().now();
    const QString path = OperationLogDayFile(now.date());
    FileDescriptor file(::open(QFile::encodeName(path).constData(),
                               O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, PrivateFiles::FileMode));
    if (!file.isOpen())
        failWriting(path, FileDescriptor::lastError());
    lockExclusively(file, path);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        failWriting(path, FileDescriptor::lastError());
    const QByteArray bytes =
        bytesBeforeEntry(info.st_size, DayCountFromDateTime(now)) + OperationLogEntry.toBytes();
    QString problem = file.writeAll(bytes);
    if (problem.isEmpty())
        problem = file.close();
    if (!problem.isEmpty())
        failWriting(path, problem);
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
