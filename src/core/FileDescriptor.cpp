/*
 * Ownership rests on one number: 0 or more is closed on destruction or replacement, and -1 means
 * there is nothing to close. Moving and closing both go through release(), so the number is never
 * left in two objects that would each close it.
 */
#include "FileDescriptor.h"

#include <cstring>
#include <unistd.h>

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

int FileDescriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

QString FileDescriptor::errorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString FileDescriptor::writeAll(const QByteArray& bytes) const {
    ssize_t written = 0;
    do {
        written = ::write(fd_, bytes.constData(), size_t(bytes.size()));
    } while (written < 0 && errno == EINTR);
    if (written < 0)
        return lastError();
    // write() may take fewer bytes than asked without an error. The rest is not sent again, so the
    // part already written stays in the file.
    if (written != bytes.size()) {
        return QStringLiteral("%1 baytın yalnızca %2 baytı yazılabildi (disk dolu olabilir)")
            .arg(bytes.size())
            .arg(written);
    }
    return {};
}

QString FileDescriptor::sync() const {
    return ::fsync(fd_) == 0 ? QString() : lastError();
}

QString FileDescriptor::close() {
    // The number is given up before the system call, so the destructor cannot close it a second
    // time even when ::close fails.
    const int fd = release();
    return fd < 0 || ::close(fd) == 0 ? QString() : lastError();
}
