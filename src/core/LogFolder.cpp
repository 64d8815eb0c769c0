#include "LogFolder.h"

#include <QDir>

#include <algorithm>

QString LogFolder;

QStringList LogFolderFiles(const QString& folder, const QString& pattern) {
    QDir dir(folder);
    dir.setNameFilters({pattern});
    dir.setFilter(QDir::Files | QDir::CaseSensitive);
    dir.setSorting(QDir::NoSort);
    // Byte order of the names: the day files' dates sort as their names do.
    QStringList names = dir.entryList();
    std::sort(names.begin(), names.end());
    return names;
}

RegularFileReader::Result ReadLogFolderFile(const QString& path) {
    return RegularFileReader::read(path, MaxLogFolderFileSize, RegularFileReader::Links::Refuse);
}
