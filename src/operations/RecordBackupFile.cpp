#include "RecordBackupFile.h"

#include "core/AppError.h"
#include "core/LogFolder.h"
#include "core/PrivateFiles.h"
#include "core/TurkishFormat.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A new name in a folder survives a power cut only once the folder itself has
// been written out. Empty, or why not.
QString syncFolderOf(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const FileDescriptor descriptor(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return descriptor.isOpen() ? descriptor.sync() : FileDescriptor::lastError();
}

} // namespace

QString RecordBackupFile::downloadFileName(const QDateTime& start) {
    return QStringLiteral("K_") + TurkishFormat::format(QStringLiteral("yyyymmdd_hhnnss"), start) +
           QStringLiteral(".Vlg");
}

QString RecordBackupFile::clearingFileName(const QDateTime& moment) {
    return QStringLiteral("S_") + TurkishFormat::format(QStringLiteral("yyyyddmm_hhnnss"), moment) +
           QStringLiteral(".Vlg");
}

int RecordBackupFile::slotSize(ProbeKind kind) {
    return kind == ProbeKind::Serial ? SerialSlotSize : UsbSlotSize;
}

QByteArray RecordBackupFile::slotBytes(ProbeKind kind, const QList<PatrolRecord>& records) {
    const int size = slotSize(kind);
    QByteArray bytes;
    bytes.reserve(records.size() * size);
    for (const PatrolRecord& record : records)
        bytes += record.raw().leftJustified(size, '\0', true);
    return bytes;
}

RecordBackupFile::RecordBackupFile(QString path, ProbeKind kind)
    : path_(std::move(path)), kind_(kind) {}

RecordBackupFile RecordBackupFile::inLogFolder(const QString& fileName, ProbeKind kind) {
    if (LogFolder.isEmpty())
        throw AppError(QStringLiteral("Kayıt yedek dosyalarının klasörü belirlenmemiş."));
    return RecordBackupFile(LogFolder + fileName, kind);
}

QString RecordBackupFile::numberedPath(const QString& path, int copy) {
    if (copy <= 1)
        return path;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype end = dot > slash ? dot : path.size();
    return path.left(end) + QStringLiteral("_%1").arg(copy) + path.mid(end);
}

void RecordBackupFile::fail(const QString& reason) const {
    fail(path_, reason);
}

void RecordBackupFile::fail(const QString& path, const QString& reason) const {
    throw AppError(QStringLiteral("Kayıt yedek dosyası yazılamadı: %1\n%2").arg(path, reason));
}

void RecordBackupFile::create() {
    if (file_.isOpen())
        return;
    for (int copy = 1; copy <= MaxSameNameFiles; ++copy) {
        const QString candidate = numberedPath(path_, copy);
        FileDescriptor file(::open(QFile::encodeName(candidate).constData(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                   PrivateFiles::FileMode));
        if (file.isOpen()) {
            file_ = std::move(file);
            path_ = candidate;
            return;
        }
        if (errno != EEXIST)
            fail(candidate, FileDescriptor::lastError());
    }
    fail(QStringLiteral("Bu adla %1 dosya zaten var.").arg(MaxSameNameFiles));
}

void RecordBackupFile::write(const QList<PatrolRecord>& records) {
    if (!file_.isOpen())
        create();
    if (::ftruncate(file_.get(), 0) != 0 || ::lseek(file_.get(), 0, SEEK_SET) != 0)
        fail(FileDescriptor::lastError());
    QString problem = file_.writeAll(slotBytes(kind_, records));
    if (problem.isEmpty())
        problem = file_.sync();
    if (problem.isEmpty())
        problem = syncFolderOf(path_);
    if (!problem.isEmpty())
        fail(problem);
}
