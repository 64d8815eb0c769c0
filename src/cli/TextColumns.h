#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Rows of cells as a person reads them on a terminal: each column padded to its
// widest cell and two blanks, each line without trailing blanks.
class TextColumns {
public:
    static QString format(const QList<QStringList>& rows);
};
