#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// One record of a CSV file: its fields, and the file's physical line on which it
// starts (the first line is 1), which is how the operator finds it in an editor.
struct CsvRecord {
    int line = 0;
    QStringList fields;
    // A quoted field whose closing quote never came: it ran to the end of the file.
    bool unterminatedQuote = false;
};

// CSV files as spreadsheets save them:
//  - text in UTF-8, with or without a byte-order mark, or in Windows-1254 (a
//    Turkish Windows spreadsheet's "CSV" is in its code page): bytes that are
//    valid UTF-8 throughout are UTF-8, anything else is Windows-1254;
//  - ";" (the Turkish lists' separator, decimal commas being common) or ",",
//    whichever the first record has more of outside quotes (";" on a tie);
//  - quotes as RFC 4180 has them: a field that begins with a quote runs to the
//    next single quote and may hold separators and line breaks (kept as "\n"); a
//    doubled quote inside it is one quote;
//  - lines ending in CRLF, LF or a lone CR, the last line with or without one.
// Nothing is refused here: what a file means is for its reader to judge.
class CsvReader {
public:
    static QList<CsvRecord> read(const QByteArray& bytes);

    static QString decode(const QByteArray& bytes);
    static QChar separatorOf(const QString& text);
};
