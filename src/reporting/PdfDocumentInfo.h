#pragma once

#include <QByteArray>
#include <QString>

// QPdfWriter names a title and a creator but has no author. A PDF may be
// updated by appending to it: a new document information dictionary, a cross
// reference section for it and a trailer pointing back at the old one. Readers
// then take the new dictionary; the pages stay as written.
class PdfDocumentInfo {
public:
    struct Fields {
        QString title;
        QString author;
        QString creator;
    };

    // Appends the update to `pdf`; false, and `pdf` unchanged, when its
    // trailer is not one this can follow.
    static bool append(QByteArray& pdf, const Fields& fields);

private:
    static QByteArray textString(const QString& text);
};
