#include "PrivateFiles.h"

#include "FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

bool isFolder(const QByteArray& native) {
    struct stat info {};
    return ::stat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

bool PrivateFiles::makeFolder(const QString& folder) {
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QByteArray native = QFile::encodeName(clean);
    if (isFolder(native))
        return true;
    const QString parent = QFileInfo(clean).path();
    if (parent != clean && !makeFolder(parent))
        return false;
    // Another process may make the same folder at the same moment: whoever made
    // it, a folder is what is needed.
    return ::mkdir(native.constData(), FolderMode) == 0 || (errno == EEXIST && isFolder(native));
}

QString PrivateFiles::restrictNewFile(const QString& path) {
    if (::chmod(QFile::encodeName(path).constData(), FileMode) == 0)
        return {};
    return FileDescriptor::lastError();
}
