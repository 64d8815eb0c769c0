/*
 * Runs a copy in two stages, the check of the target and then the chunked write, joined so that
 * the first false ends it. Each failure leaves its reason in errorText_, which a new copy clears
 * first.
 */
#include "DatabaseFileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr qint64 ChunkSize = 1 << 20;

const QString Unreadable = QStringLiteral("Veritabanı dosyası okunamadı: %1\n%2");
const QString Unwritable = QStringLiteral("Hedef dosya yazılamıyor: %1\n%2");

} // namespace

DatabaseFileCopy::DatabaseFileCopy(Hooks hooks) : hooks_(std::move(hooks)) {}

QString DatabaseFileCopy::proposedName(const QString& dataFolder, const QString& mainDbName) {
    const QString full = dataFolder + mainDbName;
    const qsizetype dot = full.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name is no extension: "/home/a.b/Veri/x" stays whole.
    const qsizetype slash = full.lastIndexOf(QLatin1Char('/'));
    // Without a dot the index is -1, never above the slash's, so the name stays whole;
    // "Veri/a.b.db" has its last dot at 8 and gives "Veri/a.b".
    return dot <= slash ? full : full.left(dot);
}

bool DatabaseFileCopy::copy(const QString& source, const QString& target) {
    errorText_.clear();
    return checkTarget(source, target) && copyContents(source, target);
}

bool DatabaseFileCopy::fail(const QString& text, const QString& path, const QString& reason) {
    // Both texts go in with one call, so a "%2" inside the path is not taken for a placeholder.
    errorText_ = text.arg(path, reason);
    return false;
}

bool DatabaseFileCopy::checkTarget(const QString& source, const QString& target) {
    const QFileInfo targetInfo(target);
    if (!targetInfo.exists())
        return true;
    // Canonical paths resolve symbolic links, so a link to the source counts as the source itself.
    if (QFileInfo(source).canonicalFilePath() == targetInfo.canonicalFilePath())
        return fail(QStringLiteral("Dosya kendi üzerine kopyalanamaz: %1%2"), target, {});
    // A read-only file is the operator's statement that it must not change;
    // renaming over it would ignore that. Opening it for appending asks the
    // system itself, without changing a byte.
    QFile existing(target);
    if (!existing.open(QIODevice::WriteOnly | QIODevice::Append))
        return fail(Unwritable, target, existing.errorString());
    return true;
}

bool DatabaseFileCopy::copyContents(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(Unreadable, source, in.errorString());
    // Removed on every way out but the last, where it becomes the target.
    QTemporaryFile out(target + QStringLiteral(".XXXXXX"));
    if (!out.open())
        return fail(Unwritable, target, out.errorString());
    qint64 copied = 0;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(ChunkSize);
        // Nothing read before the end means a read error; without this exit the loop would not
        // finish.
        if (chunk.isEmpty())
            return fail(Unreadable, source, in.errorString());
        if (out.write(chunk) != chunk.size())
            return fail(Unwritable, target, out.errorString());
        // A running total: a file of 2.5 MiB reports 1048576, 2097152 and 2621440.
        copied += chunk.size();
        if (hooks_.chunkCopied)
            hooks_.chunkCopied(copied);
    }
    // Qt's own buffer must reach the system first, since fsync forces out only what the system
    // already holds.
    if (!out.flush() || ::fsync(out.handle()) != 0)
        return fail(Unwritable, target, out.errorString());
    if (hooks_.finish) {
        errorText_ = hooks_.finish(out.fileName());
        if (!errorText_.isEmpty())
            return false;
    }
    // The mode is set before the rename, so the target never appears under its name with the
    // temporary file's mode.
    if (QFileInfo::exists(target))
        out.setPermissions(QFile(target).permissions());
    // The rename replaces an existing target in one step, which QFile::rename would refuse; it
    // needs both names on one file system, hence the temporary file beside the target.
    if (std::rename(QFile::encodeName(out.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0)
        return fail(Unwritable, target, qt_error_string(errno));
    out.setAutoRemove(false);
    return true;
}
