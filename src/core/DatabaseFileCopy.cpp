#include "DatabaseFileCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr qint64 ChunkSize = 1 << 20;

// Runs the attach hook when the copy ends, however it ends.
class AttachOnExit {
public:
    explicit AttachOnExit(const std::function<void()>& attach) : attach_(attach) {}
    ~AttachOnExit() {
        if (attach_)
            attach_();
    }
    AttachOnExit(const AttachOnExit&) = delete;
    AttachOnExit& operator=(const AttachOnExit&) = delete;

private:
    const std::function<void()>& attach_;
};

} // namespace

DatabaseFileCopy::DatabaseFileCopy(Hooks hooks) : hooks_(std::move(hooks)) {}

QString DatabaseFileCopy::proposedName(const QString& dataFolder, const QString& mainDbName) {
    const QString full = dataFolder + mainDbName;
    const qsizetype dot = full.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name is no extension: "/home/a.b/Veri/x" stays whole.
    const qsizetype slash = full.lastIndexOf(QLatin1Char('/'));
    return dot <= slash ? full : full.left(dot);
}

bool DatabaseFileCopy::copy(const QString& source, const QString& target) {
    errorText_.clear();
    if (hooks_.detach)
        hooks_.detach();
    AttachOnExit attach(hooks_.attach);
    return copyContents(source, target);
}

bool DatabaseFileCopy::fail(const QString& text, const QString& path, const QString& reason) {
    errorText_ = text.arg(path, reason);
    return false;
}

bool DatabaseFileCopy::copyContents(const QString& source, const QString& target) {
    const QString unreadable = QStringLiteral("Veritabanı dosyası okunamadı: %1\n%2");
    const QString unwritable = QStringLiteral("Hedef dosya yazılamıyor: %1\n%2");
    const QFileInfo targetInfo(target);
    if (targetInfo.exists()) {
        if (QFileInfo(source).canonicalFilePath() == targetInfo.canonicalFilePath())
            return fail(QStringLiteral("Dosya kendi üzerine kopyalanamaz: %1%2"), target, {});
        // A read-only file is the operator's statement that it must not change;
        // renaming over it would ignore that. Opening it for appending asks the
        // system itself, without changing a byte.
        QFile existing(target);
        if (!existing.open(QIODevice::WriteOnly | QIODevice::Append))
            return fail(unwritable, target, existing.errorString());
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(unreadable, source, in.errorString());
    // Until commit() the data goes to a temporary file beside the target; the
    // target is replaced only by a complete copy.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(unwritable, target, out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(ChunkSize);
        if (chunk.isEmpty())
            return fail(unreadable, source, in.errorString());
        if (out.write(chunk) != chunk.size())
            return fail(unwritable, target, out.errorString());
    }
    if (!out.commit())
        return fail(unwritable, target, out.errorString());
    return true;
}
