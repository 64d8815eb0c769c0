#include "RecordBackupFile.h"

#include "core/AppError.h"
#include "core/LogFolder.h"
#include "core/TurkishFormat.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A new name in a folder survives a power cut only once the folder itself has
// been written out.
bool syncFolderOf(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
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

void RecordBackupFile::fail(const QString& reason) const {
    throw AppError(QStringLiteral("Kayıt yedek dosyası yazılamadı: %1\n%2").arg(path_, reason));
}

void RecordBackupFile::create() {
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(file.errorString());
}

void RecordBackupFile::write(const QList<PatrolRecord>& records) {
    const QByteArray bytes = slotBytes(kind_, records);
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        fail(file.errorString());
    if (::fsync(file.handle()) != 0)
        fail(systemError());
    file.close();
    if (!syncFolderOf(path_))
        fail(systemError());
}
