/*
 * Builds the viewer's rows from two sources: fromEntry takes an entry decoded from a day file,
 * fromRecord a row read back from LOG. Both fill the same fields, so code that shows a row need
 * not know where it came from. A missing date is NULL in the database and NaN in TARIH;
 * tarihTimestamp and fromRecord translate between the two.
 */
#include "OperationLogRow.h"

#include "OperationLogRecord.h"
#include "core/DayCount.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QVariant>

#include <limits>

namespace {

// The bytes Windows-1254 leaves undefined decode to C1 control characters, which
// the database's WIN1254 columns refuse (and which would show as nothing): a
// damaged entry would stop the whole listing. They become "?".
QString storableText(QString text) {
    for (QChar& letter : text) {
        if (letter.unicode() >= 0x80 && letter.unicode() <= 0x9F)
            letter = QLatin1Char('?');
    }
    return text;
}

} // namespace

OperationLogRow OperationLogRow::fromEntry(const OperationLogRecord& entry) {
    OperationLogRow row;
    row.TARIH = entry.TARIH;
    row.ISLEM = entry.ISLEM;
    row.SONUC = entry.SONUC;
    // Replacement swaps one character for one and saatText gives at most 20, so the width holds: a
    // 5-character text gets 15 blanks in front, a full one none.
    row.SAAT = storableText(entry.saatText()).rightJustified(SaatWidth, QLatin1Char(' '));
    row.ADET = entry.ADET;
    row.SAHA1 = entry.SAHA1;
    row.SAHA2 = entry.SAHA2;
    row.SAHA3 = entry.SAHA3;
    row.SAHA4 = entry.SAHA4;
    return row;
}

QVariant OperationLogRow::tarihTimestamp() const {
    const QDate date = DateFromDayCount(TARIH);
    // A null that still carries the QDateTime type, so the value remains recognisable as a
    // timestamp.
    if (!date.isValid())
        return QVariant(QMetaType::fromType<QDateTime>());
    return QDateTime(date, TimeFromDayCount(TARIH), Qt::UTC);
}

OperationLogRow OperationLogRow::fromRecord(const QSqlRecord& record) {
    OperationLogRow row;
    const QVariant tarih = record.value(QStringLiteral("TARIH"));
    // NaN keeps a missing date apart from day count 0, which is a number like any other.
    row.TARIH = tarih.isNull() ? std::numeric_limits<double>::quiet_NaN()
                               : DayCountFromDateTime(tarih.toDateTime());
    row.ISLEM = record.value(QStringLiteral("ISLEM")).toInt();
    row.SONUC = record.value(QStringLiteral("SONUC")).toInt();
    row.SAAT = record.value(QStringLiteral("SAAT")).toString();
    row.ADET = record.value(QStringLiteral("ADET")).toInt();
    row.SAHA1 = record.value(QStringLiteral("SAHA1")).toInt();
    row.SAHA2 = record.value(QStringLiteral("SAHA2")).toInt();
    row.SAHA3 = record.value(QStringLiteral("SAHA3")).toInt();
    row.SAHA4 = record.value(QStringLiteral("SAHA4")).toInt();
    return row;
}
