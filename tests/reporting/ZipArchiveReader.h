#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The entries of a zip file (stored or deflated, no zip64), read through
// zlib, for checking what a workbook export put inside its zip. Throws
// std::runtime_error for a malformed archive.
class ZipArchiveReader {
public:
    explicit ZipArchiveReader(QByteArray archive);

    QStringList names() const;
    QByteArray entry(const QString& name) const;

private:
    struct Entry {
        QString name;
        int method;
        qsizetype compressedSize;
        qsizetype size;
        qsizetype localHeader;
    };
    const Entry& find(const QString& name) const;

    QByteArray archive_;
    std::vector<Entry> entries_;
};
