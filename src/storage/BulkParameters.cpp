/*
 * Describes and stores the values for a statement's parameters in its XSQLDA. Every setter ends in
 * slot, which rewrites the descriptor's type and length and points it at a buffer held here, so
 * this object must outlive any use of the area. A value stays in place until its parameter is set
 * again.
 */
#include "BulkParameters.h"

#include "FirebirdTime.h"
#include "core/AppError.h"
#include "core/DayCount.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr short utf8CharacterSet = 4;
constexpr int slotBytes = 8;

} // namespace

BulkParameters::BulkParameters(XSQLDA& area)
    : area_(area), values_(area.sqld, QByteArray(slotBytes, '\0')), nulls_(area.sqld, -1) {
    // Gives every descriptor a valid type, buffer and indicator from the start; a parameter never
    // set goes out as NULL.
    for (int index = 0; index < count(); ++index)
        setNull(index);
}

char* BulkParameters::slot(int index, short type, int length) {
    if (index < 0 || index >= count())
        throw AppError(
            QStringLiteral("Parametre %1 yok (%2 parametre var).").arg(index).arg(count()));
    QByteArray& buffer = values_[index];
    // Growing may move the buffer, so sqldata is taken afterwards, on every call.
    if (buffer.size() < length)
        buffer.resize(length);
    XSQLVAR& parameter = area_.sqlvar[index];
    // The low bit tells the client library to look at sqlind.
    parameter.sqltype = static_cast<short>(type | 1);
    parameter.sqllen = static_cast<short>(length);
    parameter.sqlscale = 0;
    parameter.sqlsubtype = type == SQL_VARYING ? utf8CharacterSet : 0;
    parameter.sqldata = buffer.data();
    parameter.sqlind = &nulls_[index];
    nulls_[index] = 0;
    return buffer.data();
}

template <typename Value> void BulkParameters::setValue(int index, short type, const Value& value) {
    std::memcpy(slot(index, type, sizeof value), &value, sizeof value);
}

void BulkParameters::setNull(int index) {
    setValue<qint32>(index, SQL_LONG, 0);
    // Must follow setValue, because slot marks the parameter as not null.
    nulls_[index] = -1;
}

void BulkParameters::setInt16(int index, qint16 value) {
    setValue(index, SQL_SHORT, value);
}

void BulkParameters::setInt32(int index, qint32 value) {
    setValue(index, SQL_LONG, value);
}

void BulkParameters::setInt64(int index, qint64 value) {
    setValue(index, SQL_INT64, value);
}

void BulkParameters::setDouble(int index, double value) {
    setValue(index, SQL_DOUBLE, value);
}

void BulkParameters::setMsecs(int index, qint64 msecs) {
    setValue(index, SQL_TIMESTAMP, FirebirdTime::timestamp(msecs));
}

void BulkParameters::setDayCount(int index, double dayCount) {
    setMsecs(index, DayCountToMsecs(dayCount));
}

// A VARCHAR of the text's UTF-8 bytes: its length in two bytes, then the bytes.
void BulkParameters::setText(int index, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // The limit is 32765 bytes, not characters: with the two length bytes that makes 32767, the
    // most a short sqllen holds.
    if (bytes.size() > std::numeric_limits<qint16>::max() - 2)
        throw AppError(QStringLiteral("Metin bir veritabanı alanı için çok uzun (%1 bayt).")
                           .arg(bytes.size()));
    const qint16 length = static_cast<qint16>(bytes.size());
    // slot sets sqllen to the whole buffer, but a VARCHAR's sqllen leaves out the length prefix,
    // so it is corrected below: "abc" takes 5 bytes and ends with sqllen 3.
    char* buffer = slot(index, SQL_VARYING, length + 2);
    std::memcpy(buffer, &length, sizeof length);
    std::memcpy(buffer + 2, bytes.constData(), length);
    area_.sqlvar[index].sqllen = std::max<short>(length, 1); // the engine refuses a length of 0
}
