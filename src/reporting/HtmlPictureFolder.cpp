/*
 * Saves each distinct picture on first use and remembers its reference under a key of its content,
 * so a repeat costs a hash and a lookup. written_ lists the files for removeWritten(), which
 * leaves the folder itself in place.
 */
#include "HtmlPictureFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {
// Size and format belong to the key because a 4×2 and a 2×4 picture can hold the same bytes.
QByteArray keyOf(const QImage& image) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(image.constBits(), image.sizeInBytes()));
    return hash.result() + QByteArray::number(image.width()) + 'x' +
           QByteArray::number(image.height()) + '/' + QByteArray::number(image.format());
}
} // namespace

HtmlPictureFolder::HtmlPictureFolder(const QString& pagePath, const QString& folderName)
    : folderName_(folderName), folder_(QFileInfo(pagePath).dir().filePath(folderName)),
      baseName_(QFileInfo(pagePath).completeBaseName()) {}

QString HtmlPictureFolder::reference(const QImage& image) {
    const QByteArray key = keyOf(image);
    if (const auto known = references_.constFind(key); known != references_.constEnd())
        return *known;
    // Only saved pictures are counted, so the numbers have no gaps: "rapor.htm" gives
    // "rapor1.png", "rapor2.png".
    const QString fileName =
        baseName_ + QString::number(references_.size() + 1) + QLatin1String(".png");
    const QString filePath = QDir(folder_).filePath(fileName);
    if (!QDir().mkpath(folder_) || !image.save(filePath, "PNG")) {
        failed_ = filePath;
        return {};
    }
    written_ << filePath;
    const QString reference =
        folderName_ + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(fileName));
    references_.insert(key, reference);
    return reference;
}

void HtmlPictureFolder::removeWritten() const {
    for (const QString& file : written_)
        QFile::remove(file);
}
