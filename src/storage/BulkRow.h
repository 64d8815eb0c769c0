#pragma once

#include <QString>

#include <ibase.h>

// One fetched row of a BulkReader, valid only inside the reader's callback: the
// values are read straight from the fetch buffers, without a QVariant. Columns
// count from 0. A NULL reads as 0 (or the empty text); isNull tells it apart.
// Asking a column for a value of another kind (a text as a number, a number as
// a time) raises AppError: that is a fault of the calling code, not of the data.
class BulkRow {
public:
    explicit BulkRow(const XSQLDA& columns) : columns_(columns) {}

    int columnCount() const { return columns_.sqld; }
    bool isNull(int column) const;

    // SMALLINT, INTEGER and BIGINT columns (a scaled NUMERIC gives its whole part).
    qint16 int16(int column) const { return static_cast<qint16>(int64(column)); }
    qint32 int32(int column) const { return static_cast<qint32>(int64(column)); }
    qint64 int64(int column) const;
    // FLOAT and DOUBLE PRECISION columns, and the integer ones.
    double real(int column) const;
    // TIMESTAMP and DATE columns as milliseconds since 30 December 1899 00:00 on
    // a straight scale (DayCountToMsecs), or as the program's day count.
    qint64 msecs(int column) const;
    double dayCount(int column) const;
    // CHAR and VARCHAR columns in the connection's character set (UTF-8); CHAR
    // keeps its padding to the declared length, as the engine has it.
    QString text(int column) const;

private:
    const XSQLVAR& at(int column) const { return columns_.sqlvar[column]; }

    const XSQLDA& columns_;
};
