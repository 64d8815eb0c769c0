#pragma once

#include <QByteArray>
#include <QString>

#include <ibase.h>

#include <vector>

// The parameters ("?") of a prepared bulk statement, counted from 0. Each value
// is handed to the engine in its own type and the engine converts it to the
// parameter's (an integer into a FLOAT column, a text into a number): what
// Qt's driver does on this side, per value, the engine does on its own. Every
// parameter starts NULL and keeps its value from one execution to the next.
class BulkParameters {
public:
    explicit BulkParameters(XSQLDA& area);
    BulkParameters(const BulkParameters&) = delete;
    BulkParameters& operator=(const BulkParameters&) = delete;

    int count() const { return area_.sqld; }

    void setNull(int index);
    void setInt16(int index, qint16 value);
    void setInt32(int index, qint32 value);
    void setInt64(int index, qint64 value);
    void setDouble(int index, double value);
    // A TIMESTAMP from milliseconds since 30 December 1899 (DayCountToMsecs) or
    // from the program's day count, exact to the millisecond.
    void setMsecs(int index, qint64 msecs);
    void setDayCount(int index, double dayCount);
    // Sent as UTF-8, the connection's character set; the engine stores it in the
    // column's own (WIN1254) and refuses a text too long for the column.
    void setText(int index, const QString& text);

    XSQLDA* area() { return count() > 0 ? &area_ : nullptr; }

private:
    // The value's buffer of parameter `index`, pointed at by its XSQLVAR, of
    // type `type` and `length` bytes.
    char* slot(int index, short type, int length);
    template <typename Value> void setValue(int index, short type, const Value& value);

    XSQLDA& area_;
    std::vector<QByteArray> values_;
    std::vector<short> nulls_;
};
