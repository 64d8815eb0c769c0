#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Reads a file whole through one descriptor, with every check made on the file
// that was opened (fstat), never on its name, which another process may point
// elsewhere in between. Only a regular file is read: a folder, a device or a pipe
// (opened without waiting for a writer) is refused, and so is a symbolic link
// when links are refused. A file above `maxSize` bytes is refused without being
// read, as is one that grows beyond it while it is read.
class RegularFileReader {
public:
    enum class Links { Follow, Refuse };
    enum class Status { Read, Missing, Refused, Failed };

    struct Result {
        Status status = Status::Failed;
        QByteArray bytes;
        unsigned mode = 0; // permission bits of the file that was opened
        // Why the file was not read, in Turkish, without the file's name (the
        // caller names it); empty when it was read.
        QString problem;

        bool read() const { return status == Status::Read; }
    };

    static Result read(const QString& path, qint64 maxSize, Links links);
};
