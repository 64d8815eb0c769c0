#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

// The pictures of a web page written as PNG files into a sub-folder beside it,
// named after the page's file and numbered from 1. Each picture is written once
// however many times it is placed (a logo in the page header prints on every sheet).
class HtmlPictureFolder {
public:
    HtmlPictureFolder(const QString& pagePath, const QString& folderName);

    // The page's relative reference to the picture (percent-encoded), or an
    // empty string when it could not be written; failed() then names the file.
    QString reference(const QImage& image);

    const QString& failed() const { return failed_; }
    const QStringList& written() const { return written_; }
    void removeWritten() const;

private:
    QString folderName_;
    QString folder_;
    QString baseName_;
    QHash<QByteArray, QString> references_;
    QStringList written_;
    QString failed_;
};
