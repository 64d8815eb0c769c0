/*
 * Takes the session's runtime folder if it passes the ownership and mode test, else a name under
 * the temporary folder, and returns it only after PrivateFolder::ensure raised no objection.
 */
#include "RuntimeFolder.h"

#include "PrivateFolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The session's runtime folder as the XDG rules describe it: ours, and nobody
// else may write to it.
bool usableSessionFolder(const QString& folder) {
    struct stat info {};
    // 022 covers the write bits of group and others: mode 0755 passes, 0775 does not.
    return !folder.isEmpty() && stat(QFile::encodeName(folder).constData(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 022) == 0;
}

QString candidate() {
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (usableSessionFolder(session))
        return QDir(session).filePath(QStringLiteral("vardelon"));
    // The uid keeps users apart there.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("vardelon-%1").arg(getuid()));
}

} // namespace

QString RuntimeFolder::path(QString* problem) {
    const QString folder = candidate();
    const QString reason = PrivateFolder::ensure(folder);
    if (reason.isEmpty())
        return folder + QLatin1Char('/');
    if (problem)
        *problem = QStringLiteral("Programın çalışma klasörü kullanılamıyor.\n") + reason;
    return {};
}
