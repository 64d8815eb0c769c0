#pragma once

#include <QString>
#include <QtGlobal>

class QSqlRecord;
class QVariant;
struct OperationLogRecord;

// One row of table LOG: an operation-log entry as the viewer lists it. SAAT is
// the entry's text right-aligned in 20 characters (padded on the left with
// blanks), which is how the descriptions show names and times.
struct OperationLogRow {
    static constexpr int SaatWidth = 20;

    double TARIH = 0; // day count; NaN when the row has no date
    qint32 ISLEM = 0;
    qint32 SONUC = 0;
    QString SAAT;
    qint32 ADET = 0;
    qint32 SAHA1 = 0;
    qint32 SAHA2 = 0;
    qint32 SAHA3 = 0;
    qint32 SAHA4 = 0;

    // TARIH as LOG stores it: the wall clock of the day count to the
    // millisecond, without a time zone, so that no daylight-saving rule can move
    // it; NULL for a day count that names no date (a damaged entry), which is
    // stored rather than refused.
    QVariant tarihTimestamp() const;

    // Bytes of SAAT that Windows-1254 leaves undefined read as "?".
    static OperationLogRow fromEntry(const OperationLogRecord& entry);
    // A row read from LOG (columns by name); a NULL number reads as 0, a NULL
    // date as NaN.
    static OperationLogRow fromRecord(const QSqlRecord& record);
};
