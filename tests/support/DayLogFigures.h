#pragma once

#include "logs/DayLogReader.h"

#include <QFile>
#include <QString>
#include <QStringList>

// "ISLEM ADET SONUC" of each entry of the operation-log day file `path`, in
// file order, without its file-start entry; empty when there is no such file.
inline QStringList dayLogFigures(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<OperationLogRecord> entries = DayLogReader::entriesOf(file.readAll());
    QStringList figures;
    for (qsizetype i = 1; i < entries.size(); ++i)
        figures.append(QStringLiteral("%1 %2 %3")
                           .arg(entries[i].ISLEM)
                           .arg(entries[i].ADET)
                           .arg(entries[i].SONUC));
    return figures;
}
