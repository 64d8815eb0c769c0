#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

// One row of the patrol-record query: a read of a DE table with the name of its
// definition and the year of its table. Nulls in the table read as 0.
struct PatrolRead {
    qint32 KALEMNO = 0;
    double ZAMAN = 0; // day count, exact to the millisecond
    qint32 KAYITNO = 0;
    qint32 SICIL = 0;
    qint32 TIP = 0;
    qint32 SORGU = 0;
    QString AD;           // empty when the read has no definition
    bool hasName = false; // a definition with this TIP and SICIL exists
    qint32 DOSYA = 0;     // the year of the table
};

// Reads the rows of a BuildRecordQuery text in the order the audit relies on:
// by probe number, then time, then record number. The text itself has no ORDER BY
// (its selects are joined by UNION), so it is wrapped in a derived table.
// The rows come through the bulk path (BulkReader), in a transaction of its own
// on the connection's attachment: they are the rows committed when the read
// starts, not what the connection's own open transaction holds uncommitted.
class RecordQueryReader {
public:
    // "select * from (<text>) R order by KALEMNO, ZAMAN, KAYITNO": for datasets
    // that show the rows in that order. The empty text stays empty.
    static QString orderedText(const QString& recordQuery);

    // The ordered rows; none, and no question to the database, for the empty
    // text. Raises AppError with the server's message when the query fails.
    static QList<PatrolRead> read(const QSqlDatabase& database, const QString& recordQuery);

    // The same rows in the same order, handed to `row` one by one and not kept:
    // a year of reads need not be held twice when the caller keeps its own form
    // of them. Errors as for read(); an error raised by `row` ends the walk.
    static void forEach(const QSqlDatabase& database, const QString& recordQuery,
                        const std::function<void(const PatrolRead&)>& row);
};
