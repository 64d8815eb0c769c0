/*
 * Creates the folder first and inspects it afterwards, whoever made it. EEXIST is therefore no
 * failure here: an existing folder has to pass the same checks as a new one.
 */
#include "PrivateFolder.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString unsafe(const QString& path, const QString& why) {
    return QStringLiteral("Klasör güvenli değil: %1 %2").arg(path, why);
}

} // namespace

QString PrivateFolder::ensure(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    if (mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("Klasör oluşturulamadı: %1 (%2)").arg(path, qt_error_string(errno));
    struct stat info {};
    // lstat describes a link itself; stat would follow it, and the type, owner and mode tests
    // below would judge its target instead.
    if (lstat(native.constData(), &info) != 0)
        return QStringLiteral("Klasöre erişilemedi: %1 (%2)").arg(path, qt_error_string(errno));
    if (!S_ISDIR(info.st_mode))
        return unsafe(path, QStringLiteral("gerçek bir klasör değil (bir bağlantı ya da dosya)."));
    if (info.st_uid != getuid())
        return unsafe(
            path,
            QStringLiteral("başka bir kullanıcıya ait (kullanıcı numarası %1).").arg(info.st_uid));
    // One group or other bit is enough to refuse: 0750 & 077 leaves 050, while 0700 leaves 0.
    if ((info.st_mode & 077) != 0)
        return unsafe(path, QStringLiteral("başka kullanıcılara da açık (izinler %1).")
                                .arg(info.st_mode & 0777, 4, 8, QLatin1Char('0')));
    return {};
}
