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

// A copy of the programs in a folder of their own that the user may write is a
// portable install and keeps its files beside them. An installed program (its
// desktop entry in <prefix>/share/applications beside <prefix>/bin) never
// does, also where its folder is writable: root's /usr/bin, or a package
// unpacked into a folder of the user's.
bool keepsFilesBesideExecutable() {
    const QString folder = AppPaths::executableFolder();
    return QFileInfo(folder).isWritable() &&
           !QFileInfo::exists(folder + QStringLiteral("../share/applications/vardelon.desktop"));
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
    if (keepsFilesBesideExecutable())
        return executableFolder();
    return xdgFolder(QStandardPaths::GenericConfigLocation);
}

QString AppPaths::dataHome() {
    const QString home = homeFromEnvironment();
    if (!home.isEmpty())
        return home;
    if (keepsFilesBesideExecutable())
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
