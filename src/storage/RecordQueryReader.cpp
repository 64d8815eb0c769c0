#include "RecordQueryReader.h"

#include "core/AppError.h"
#include "core/DayCount.h"
#include "storage/StorageErrors.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <limits>

namespace {

const QString orderBy = QStringLiteral(" order by KALEMNO, ZAMAN, KAYITNO");

// ZAMAN as whole milliseconds since 30 December 1899, counted by the server: a
// timestamp handed over as a local QDateTime could be moved by a daylight-saving
// gap, the distance in milliseconds cannot. The timestamp itself is not fetched:
// the driver would make a local QDateTime of every row, and the time-zone lookup
// behind it costs more than the rest of the row.
QString readingText(const QString& recordQuery) {
    return QStringLiteral("select R.KALEMNO, R.KAYITNO, R.SICIL, R.TIP, R.SORGU, R.AD, R.DOSYA, "
                          "cast(datediff(millisecond from timestamp '1899-12-30 00:00:00' to "
                          "R.ZAMAN) as bigint) as ZAMAN_MS from (") +
           recordQuery + QStringLiteral(") R") + orderBy;
}

// SICIL and SORGU are FLOAT columns holding whole numbers.
qint32 wholeNumber(const QVariant& value) {
    if (value.isNull())
        return 0;
    const double number = std::round(value.toDouble());
    if (!(number >= std::numeric_limits<qint32>::min() &&
          number <= std::numeric_limits<qint32>::max()))
        return 0;
    return static_cast<qint32>(number);
}

// The positions of the columns, found once per query rather than once per row.
struct ColumnPositions {
    explicit ColumnPositions(const QSqlRecord& columns)
        : kalemNo(columns.indexOf(QLatin1String("KALEMNO"))),
          zamanMs(columns.indexOf(QLatin1String("ZAMAN_MS"))),
          kayitNo(columns.indexOf(QLatin1String("KAYITNO"))),
          sicil(columns.indexOf(QLatin1String("SICIL"))),
          tip(columns.indexOf(QLatin1String("TIP"))),
          sorgu(columns.indexOf(QLatin1String("SORGU"))), ad(columns.indexOf(QLatin1String("AD"))),
          dosya(columns.indexOf(QLatin1String("DOSYA"))) {}

    int kalemNo, zamanMs, kayitNo, sicil, tip, sorgu, ad, dosya;
};

void fillRow(const QSqlQuery& query, const ColumnPositions& at, PatrolRead& read) {
    read.KALEMNO = query.value(at.kalemNo).toInt();
    read.ZAMAN = MsecsToDayCount(query.value(at.zamanMs).toLongLong());
    read.KAYITNO = query.value(at.kayitNo).toInt();
    read.SICIL = wholeNumber(query.value(at.sicil));
    read.TIP = query.value(at.tip).toInt();
    read.SORGU = wholeNumber(query.value(at.sorgu));
    const QVariant name = query.value(at.ad);
    read.hasName = !name.isNull();
    read.AD = name.toString();
    read.DOSYA = query.value(at.dosya).toInt();
}

} // namespace

QString RecordQueryReader::orderedText(const QString& recordQuery) {
    if (recordQuery.isEmpty())
        return {};
    return QStringLiteral("select * from (") + recordQuery + QStringLiteral(") R") + orderBy;
}

QList<PatrolRead> RecordQueryReader::read(const QSqlDatabase& database,
                                          const QString& recordQuery) {
    QList<PatrolRead> rows;
    forEach(database, recordQuery, [&rows](const PatrolRead& read) { rows.append(read); });
    return rows;
}

void RecordQueryReader::forEach(const QSqlDatabase& database, const QString& recordQuery,
                                const std::function<void(const PatrolRead&)>& row) {
    if (recordQuery.isEmpty())
        return;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(readingText(recordQuery))) {
        throw AppError(StorageErrors::describe(QStringLiteral("Devriye kayıtları okunamadı: "),
                                               StorageErrors::serverText(query.lastError())));
    }
    const ColumnPositions positions(query.record());
    PatrolRead read;
    while (query.next()) {
        fillRow(query, positions, read);
        row(read);
    }
}
