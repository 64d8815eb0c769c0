#pragma once

#include "device/ProbeDeviceLock.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <sys/stat.h>

// Another program that has the probe: a child process holding the flock() of
// the device's lock file, as a second vardelon holds it. It is one process (the
// shell takes the lock and becomes `sleep`), so killing it ends the only holder.
class ProbeLockHolder {
public:
    explicit ProbeLockHolder(const QString& devicePath) : lockFile_(lockFileOf(devicePath)) {
        process_.start(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("exec 9>>\"$1\" && flock -x 9 && echo held && exec sleep 600"),
             QStringLiteral("sh"), lockFile_});
        held_ = process_.waitForReadyRead(5000) && process_.readLine().trimmed() == "held";
    }
    ~ProbeLockHolder() { crash(); }
    ProbeLockHolder(const ProbeLockHolder&) = delete;
    ProbeLockHolder& operator=(const ProbeLockHolder&) = delete;

    bool holds() const { return held_; }
    // Ends the holder as a crash does (SIGKILL); the kernel releases its lock.
    void crash() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
        held_ = false;
    }

    static QString lockFileOf(const QString& devicePath) {
        QString problem;
        return ProbeDeviceLock::lockFilePath(ProbeDeviceLock::canonicalDevicePath(devicePath),
                                             &problem);
    }
    // Whether any process holds the device's lock, read from /proc/locks
    // without taking it (which would get in the holder's way).
    static bool isLocked(const QString& devicePath) {
        struct stat info {};
        if (::stat(QFile::encodeName(lockFileOf(devicePath)).constData(), &info) != 0)
            return false;
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly))
            return false;
        const QByteArray inode = ':' + QByteArray::number(qulonglong(info.st_ino)) + ' ';
        for (const QByteArray& line : locks.readAll().split('\n')) {
            if (line.contains("FLOCK") && (line + ' ').contains(inode))
                return true;
        }
        return false;
    }

private:
    QString lockFile_;
    QProcess process_;
    bool held_ = false;
};
