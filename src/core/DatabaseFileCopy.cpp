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

bool DatabaseFileCopy::copyContents(const QString& source, const QString& target) {
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() &&
        QFileInfo(source).canonicalFilePath() == targetInfo.canonicalFilePath()) {
        errorText_ = QStringLiteral("Dosya kendi üzerine kopyalanamaz: %1").arg(target);
        return false;
    }
    // A read-only file is the operator's statement that it must not change;
    // renaming over it would ignore that. Opening it for appending asks the
    // system itself, without changing a byte.
    if (targetInfo.exists()) {
        QFile existing(target);
        if (!existing.open(QIODevice::WriteOnly | QIODevice::Append)) {
            errorText_ = QStringLiteral("Hedef dosya yazılamıyor: %1\n%2")
                             .arg(target, existing.errorString());
            return false;
        }
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        errorText_ =
            QStringLiteral("Veritabanı dosyası okunamadı: %1\n%2").arg(source, in.errorString());
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        errorText_ =
            QStringLiteral("Hedef dosya yazılamıyor: %1\n%2").arg(target, out.errorString());
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(ChunkSize);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            errorText_ = QStringLiteral("Veritabanı dosyası okunamadı: %1\n%2")
                             .arg(source, in.errorString());
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            errorText_ =
                QStringLiteral("Hedef dosya yazılamıyor: %1\n%2").arg(target, out.errorString());
            return false;
        }
    }
    if (!out.commit()) {
        errorText_ =
            QStringLiteral("Hedef dosya yazılamıyor: %1\n%2").arg(target, out.errorString());
        return false;
    }
    return true;
}
