#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString homeFromEnvironment() {
    const QString home = qEnvironmentVariable("VARDELON_HOME");
    return home.isEmpty() ? QString() : AppPaths::withSeparator(QDir::cleanPath(home));
}

bool executableFolderIsWritable() {
    return QFileInfo(AppPaths::executableFolder()).isWritable();
}

QString xdgFolder(QStandardPaths::StandardLocation location) {
    const QString base = QStandardPaths::writableLocation(location);
    return AppPaths::withSeparator(base) + QStringLiteral("vardelon/");
}

} // namespace

QString AppPaths::withSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString AppPaths::executableFolder() {
    QString dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty())
        dir = QDir::currentPath();
    return withSeparator(dir);
}

QString AppPaths::configFolder() {
    const QString home = homeFromEnvironment();
    if (!home.isEmpty())
        return home;
    if (executableFolderIsWritable())
        return executableFolder();
    return xdgFolder(QStandardPaths::GenericConfigLocation);
}

QString AppPaths::dataHome() {
    const QString home = homeFromEnvironment();
    if (!home.isEmpty())
        return home;
    if (executableFolderIsWritable())
        return executableFolder();
    return xdgFolder(QStandardPaths::GenericDataLocation);
}

QString AppPaths::iniFilePath() {
    return configFolder() + QStringLiteral("Vardelon2.ini");
}

QString AppPaths::defaultDataFolder() {
    return dataHome() + QStringLiteral("Veri/");
}

QString AppPaths::logFolder() {
    return dataHome() + QStringLiteral("Log/");
}
