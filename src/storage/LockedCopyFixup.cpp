/*
 * Runs nbackup on the copy and waits for it, blocking the caller for up to a minute. Each way of
 * failing (not installed, not started, too slow, error exit) returns its own reason behind a
 * common prefix.
 */
#include "LockedCopyFixup.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int FixupTimeoutMs = 60000;

} // namespace

QString LockedCopyFixup::run(const QString& path) {
    const QString prefix = QStringLiteral("Kopya kullanılır hale getirilemedi: ");
    const QString program = QStandardPaths::findExecutable(QStringLiteral("nbackup"));
    if (program.isEmpty())
        return prefix + QStringLiteral("Firebird'ün nbackup programı bulunamadı "
                                       "(firebird3.0-utils paketi kurulmalı).");
    QProcess nbackup;
    // Error output joins standard output, so the readAll at the end catches the tool's message on
    // either channel.
    nbackup.setProcessChannelMode(QProcess::MergedChannels);
    nbackup.start(program, {QStringLiteral("-F"), path});
    if (!nbackup.waitForStarted())
        return prefix + nbackup.errorString();
    if (!nbackup.waitForFinished(FixupTimeoutMs)) {
        nbackup.kill();
        // kill() only sends the signal; waiting lets the process end before its QProcess is
        // destroyed.
        nbackup.waitForFinished();
        return prefix + QStringLiteral("nbackup yanıt vermedi.");
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    if (nbackup.exitStatus() == QProcess::NormalExit && nbackup.exitCode() == 0)
        return {};
    return prefix + QString::fromLocal8Bit(nbackup.readAll()).trimmed();
}
