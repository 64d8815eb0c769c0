/*
 * Reads a file whole into memory within a size limit and reports the outcome as a status with a
 * Turkish reason. read() opens the path and checks type and size, openingFailed() sorts the errors
 * of opening, and readAll() collects the bytes. The checks ask the open descriptor, not the path,
 * so the file tested is the one read even if the name is given to another file meanwhile.
 */
#include "RegularFileReader.h"

#include "FileDescriptor.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Result = RegularFileReader::Result;
using Status = RegularFileReader::Status;

Result refused(Status status, const QString& problem) {
    Result result;
    result.status = status;
    result.problem = problem;
    return result;
}

QString tooLarge(qint64 size, qint64 maxSize) {
    return QStringLiteral("dosya çok büyük (%1 bayt; en çok %2 bayt okunur)")
        .arg(size)
        .arg(maxSize);
}

Result openingFailed(int error, RegularFileReader::Links links) {
    if (error == ENOENT)
        return refused(Status::Missing, QStringLiteral("dosya yok"));
    // With O_NOFOLLOW this error means that the path's last part is a link. When links are
    // followed, it comes from too many links in a row and is an ordinary failure.
    if (error == ELOOP && links == RegularFileReader::Links::Refuse)
        return refused(Status::Refused,
                       QStringLiteral("sembolik bağlantı; yalnızca normal dosyalar okunur"));
    return refused(Status::Failed,
                   QStringLiteral("dosya açılamadı: ") + FileDescriptor::errorText(error));
}

// Reads to the end, at most maxSize + 1 bytes: one more than allowed tells a
// file that grew past the limit.
Result readAll(int fd, qint64 expected, qint64 maxSize) {
    Result result;
    const qint64 limit = maxSize + 1;
    // The extra byte leaves room for the read that returns 0, so a file of unchanged size needs no
    // growth: for 100 bytes the buffer has 101.
    result.bytes.resize(qMin(expected, maxSize) + 1);
    qint64 total = 0;
    for (;;) {
        // A full buffer must grow, because a read of zero bytes would look like the end of the
        // file. total is at most maxSize here, so limit still leaves room; a file reported as
        // empty that has data grows from 1 to 4098 bytes, if the limit allows.
        if (total == result.bytes.size())
            result.bytes.resize(qMin(limit, total * 2 + 4096));
        const ssize_t got = ::read(fd, result.bytes.data() + total, result.bytes.size() - total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refused(Status::Failed,
                           QStringLiteral("dosya okunamadı: ") + FileDescriptor::lastError());
        if (got == 0)
            break;
        total += got;
        if (total > maxSize)
            return refused(Status::Refused, tooLarge(total, maxSize));
    }
    result.bytes.resize(total);
    result.status = Status::Read;
    return result;
}

} // namespace

RegularFileReader::Result RegularFileReader::read(const QString& path, qint64 maxSize,
                                                  Links links) {
    // The type is known only after opening, so the flags must suit other things than files:
    // O_NONBLOCK keeps a pipe without a writer from blocking the open, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (links == Links::Refuse)
        flags |= O_NOFOLLOW;
    const FileDescriptor file(::open(QFile::encodeName(path).constData(), flags));
    if (!file.isOpen())
        return openingFailed(errno, links);
    struct stat info {};
    Result result;
    if (::fstat(file.get(), &info) != 0)
        result = refused(Status::Failed,
                         QStringLiteral("dosya okunamadı: ") + FileDescriptor::lastError());
    else if (!S_ISREG(info.st_mode))
        result = refused(Status::Refused, QStringLiteral("normal bir dosya değil"));
    else if (info.st_size > maxSize)
        result = refused(Status::Refused, tooLarge(info.st_size, maxSize));
    else
        result = readAll(file.get(), info.st_size, maxSize);
    // Set for refused files too, once they could be opened; the mask drops the file type and keeps
    // the permission bits.
    result.mode = info.st_mode & 07777;
    return result;
}
