#include "DatabaseSettings.h"

#include "core/AppError.h"
#include "core/AppPaths.h"
#include "core/RegularFileReader.h"

namespace {

// Group and others: any of their bits makes the file open to them.
constexpr unsigned openToOthers = 077;

QString firstLine(QByteArray bytes) {
    const qsizetype end = bytes.indexOf('\n');
    if (end >= 0)
        bytes.truncate(end);
    while (bytes.endsWith('\r'))
        bytes.chop(1);
    return QString::fromUtf8(bytes);
}

// The checks are made on the file that was opened, not on its name: a mode
// looked up by name first could belong to another file by the time it is read.
QString readPasswordFile(const QString& path, const RegularFileReader::Result& file) {
    if (!file.read()) {
        throw AppError(
            QStringLiteral("Veritabanı parola dosyası okunamadı: %1 (%2)").arg(path, file.problem));
    }
    if ((file.mode & openToOthers) != 0) {
        throw AppError(QStringLiteral("Veritabanı parola dosyası başka kullanıcılar tarafından "
                                      "okunabiliyor, kullanılmadı: %1\nDosyayı yalnızca sahibi "
                                      "okuyabilmeli (chmod 600).")
                           .arg(path));
    }
    return firstLine(file.bytes);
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
    const RegularFileReader::Result file =
        RegularFileReader::read(path, MaxPasswordFileSize, RegularFileReader::Links::Follow);
    // Only the default place may hold no file; a file named on purpose must be
    // there, or the database would be reached with a password nobody chose.
    if (file.status == RegularFileReader::Status::Missing) {
        if (qEnvironmentVariableIsEmpty("VARDELON_DB_PASSWORD_FILE"))
            return defaultPassword();
        throw AppError(QStringLiteral("VARDELON_DB_PASSWORD_FILE ile verilen veritabanı parola "
                                      "dosyası yok: %1")
                           .arg(path));
    }
    return readPasswordFile(path, file);
}
