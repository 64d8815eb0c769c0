/*
 * Turns one column of a fetched row into a C++ value. A reader first answers NULL with 0 or an
 * empty text, then switches on the engine's type with its NULL flag masked off, copies the bytes
 * out of the fetch buffer and converts them; a type it has no case for ends in wrongKind, which
 * throws. dayCount goes through msecs and so takes the same columns.
 */
#include "BulkRow.h"

#include "FirebirdTime.h"
#include "core/AppError.h"
#include "core/DayCount.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int utf8CharacterSet = 4;
constexpr int utf8MaxBytes = 4;

[[noreturn]] void wrongKind(const XSQLVAR& column, const char* kind) {
    throw AppError(
        QStringLiteral("Sütun %1 %2 olarak okunamaz (Firebird türü %3).")
            .arg(QString::fromUtf8(column.aliasname, column.aliasname_length), QLatin1String(kind))
            .arg(column.sqltype & ~1));
}

template <typename Value> Value stored(const XSQLVAR& column) {
    // Copied as bytes, so that sqldata needs no alignment for Value.
    Value value;
    std::memcpy(&value, column.sqldata, sizeof value);
    return value;
}

// An integer column's value without its scale, when it is an integer column.
bool wholeValue(const XSQLVAR& column, qint64& value) {
    switch (column.sqltype & ~1) {
    case SQL_SHORT:
        value = stored<qint16>(column);
        return true;
    case SQL_LONG:
        value = stored<qint32>(column);
        return true;
    case SQL_INT64:
        value = stored<qint64>(column);
        return true;
    default:
        return false;
    }
}

} // namespace

bool BulkRow::isNull(int column) const {
    const XSQLVAR& value = at(column);
    // The low bit of sqltype marks a column that can be NULL; without it the indicator is not
    // looked at.
    return (value.sqltype & 1) && *value.sqlind < 0;
}

qint64 BulkRow::int64(int column) const {
    if (isNull(column))
        return 0;
    const XSQLVAR& value = at(column);
    qint64 whole = 0;
    if (!wholeValue(value, whole))
        wrongKind(value, "tamsayı");
    // 12345 with scale -2 is divided twice and gives 123; -199 gives -1, since the division cuts
    // towards zero.
    for (int scale = value.sqlscale; scale < 0; ++scale)
        whole /= 10;
    return whole;
}

double BulkRow::real(int column) const {
    if (isNull(column))
        return 0;
    const XSQLVAR& value = at(column);
    switch (value.sqltype & ~1) {
    case SQL_FLOAT:
        return stored<float>(value);
    case SQL_DOUBLE:
        return stored<double>(value);
    default:
        break;
    }
    qint64 whole = 0;
    if (!wholeValue(value, whole))
        wrongKind(value, "sayı");
    return static_cast<double>(whole) * std::pow(10.0, value.sqlscale);
}

qint64 BulkRow::msecs(int column) const {
    if (isNull(column))
        return 0;
    const XSQLVAR& value = at(column);
    switch (value.sqltype & ~1) {
    case SQL_TIMESTAMP:
        return FirebirdTime::msecs(stored<ISC_TIMESTAMP>(value));
    case SQL_TYPE_DATE:
        return FirebirdTime::msecs(ISC_TIMESTAMP{stored<ISC_DATE>(value), 0});
    default:
        wrongKind(value, "zaman");
    }
}

double BulkRow::dayCount(int column) const {
    return MsecsToDayCount(msecs(column));
}

QString BulkRow::text(int column) const {
    if (isNull(column))
        return {};
    const XSQLVAR& value = at(column);
    switch (value.sqltype & ~1) {
    case SQL_VARYING:
        // A VARCHAR starts with its length in two bytes; the text follows them.
        return QString::fromUtf8(value.sqldata + 2, stored<qint16>(value));
    case SQL_TEXT: {
        // UTF-8 pads a CHAR to four bytes a character; the engine's value is the
        // declared number of characters.
        QString text = QString::fromUtf8(value.sqldata, value.sqllen);
        // A CHAR(10) comes with sqllen 40 and is cut to 40 / 4 = 10. The low byte of the subtype
        // is the character set.
        if ((value.sqlsubtype & 0xff) == utf8CharacterSet)
            text.truncate(value.sqllen / utf8MaxBytes);
        return text;
    }
    default:
        wrongKind(value, "metin");
    }
}
