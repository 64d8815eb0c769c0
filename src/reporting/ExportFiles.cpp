#include "ExportFiles.h"

#include "ExportFileError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdio>

namespace {
// A page of many goes through a temporary file renamed over its name, like a
// single file, but without waiting for the disk after each: a thousand such
// waits made a long report's metafiles take seconds more than drawing them.
bool pageSaved(const QString& path, const QByteArray& bytes) {
    QTemporaryFile file(path + QLatin1String(".XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    file.close();
    // rename() of the C library replaces a file of that name in one step; Qt's
    // renames refuse to replace one.
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0)
        return false;
    file.setAutoRemove(false); // its old name is gone
    return true;
}
} // namespace

QString ExportFiles::pageName(const QString& path, int pageIndex) {
    if (pageIndex == 0)
        return path;
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // One call of arg() with every part, so that a "%" in the name stays text.
    const QString number = QString::number(pageIndex + 1);
    const QString numbered =
        dot < 0 ? QStringLiteral("%1_%2").arg(name, number)
                : QStringLiteral("%1_%2%3").arg(name.left(dot), number, name.mid(dot));
    return path.left(path.size() - name.size()) + numbered;
}

ExportOutcome ExportFiles::saveWhole(const QString& path, const QByteArray& bytes) {
    return saveStream(path,
                      [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); });
}

ExportOutcome ExportFiles::saveStream(const QString& path,
                                      const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit())
        return ExportOutcome::failure(failureText(path));
    return ExportOutcome::success({path});
}

ExportOutcome ExportFiles::savePages(const QString& path, int pageCount,
                                     const std::function<QByteArray(int)>& pageBytes) {
    QStringList written;
    for (int i = 0; i < pageCount; ++i) {
        const QString name = pageName(path, i);
        if (!pageSaved(name, pageBytes(i))) {
            for (const QString& done : written)
                QFile::remove(done);
            return ExportOutcome::failure(failureText(name));
        }
        written << name;
    }
    return ExportOutcome::success(written);
}

QString ExportFiles::failureText(const QString& path) {
    return ExportFileError::message(path);
}
