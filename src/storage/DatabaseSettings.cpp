#include "DatabaseSettings.h"

#include "core/AppError.h"
#include "core/AppPaths.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr QFileDevice::Permissions openToOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::WriteOther | QFileDevice::ExeOther;

QString readPasswordFile(const QString& path) {
    QFile file(path);
    if ((file.permissions() & openToOthers) != 0) {
        throw AppError(QStringLiteral("Veritabanı parola dosyası başka kullanıcılar tarafından "
                                      "okunabiliyor, kullanılmadı: %1\nDosyayı yalnızca sahibi "
                                      "okuyabilmeli (chmod 600).")
                           .arg(path));
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw AppError(QStringLiteral("Veritabanı parola dosyası okunamadı: %1 (%2)")
                           .arg(path, file.errorString()));
    }
    QByteArray line = file.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

} // namespace

QString DatabaseSettings::userName() {
    const QString user = qEnvironmentVariable("VARDELON_DB_USER");
    return user.isEmpty() ? defaultUserName() : user;
}

QString DatabaseSettings::passwordFilePath() {
    const QString path = qEnvironmentVariable("VARDELON_DB_PASSWORD_FILE");
    return path.isEmpty() ? AppPaths::configFolder() + QStringLiteral("vardelon-db-password")
                          : path;
}

QString DatabaseSettings::password() {
    const QString fromEnvironment = qEnvironmentVariable("VARDELON_DB_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString path = passwordFilePath();
    if (QFileInfo(path).isFile())
        return readPasswordFile(path);
    return defaultPassword();
}
