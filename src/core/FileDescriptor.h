#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>

// Owns a descriptor of the system's file interface and closes it once. Used where
// Qt's file classes cannot say what is needed: exclusive creation with a mode,
// appending under an advisory lock, forcing data onto the disk.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int get() const { return fd_; }
    int release();

    // Writes `bytes` with one write(), repeated only when a signal came before
    // anything was written. Empty when all of them were written, else why not.
    QString writeAll(const QByteArray& bytes) const;
    // Waits until the file's data are on the disk. Empty, or why not.
    QString sync() const;
    // Closes now: a delayed write error shows here. Empty, or why not.
    QString close();

    // The system's text of an error number, and of the last error (errno).
    static QString errorText(int error);
    static QString lastError() { return errorText(errno); }

private:
    int fd_;
};
