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

// ZAMAN also as whole milliseconds since 30 December 1899, counted by the server:
// a timestamp handed over as a local QDateTime could be moved by a daylight-saving
// gap, the distance in milliseconds cannot.
QString readingText(const QString& recordQuery) {
    return QStringLiteral("select R.*, cast(datediff(millisecond from timestamp "
                          "'1899-12-30 00:00:00' to R.ZAMAN) as bigint) as ZAMAN_MS from (") +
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

PatrolRead rowOf(const QSqlQuery& query, const QSqlRecord& columns) {
    auto value = [&](const char* name) {
        return query.value(columns.indexOf(QLatin1String(name)));
    };
    PatrolRead read;
    read.KALEMNO = value("KALEMNO").toInt();
    read.ZAMAN = MsecsToDayCount(value("ZAMAN_MS").toLongLong());
    read.KAYITNO = value("KAYITNO").toInt();
    read.SICIL = wholeNumber(value("SICIL"));
    read.TIP = value("TIP").toInt();
    read.SORGU = wholeNumber(value("SORGU"));
    const QVariant name = value("AD");
    read.hasName = !name.isNull();
    read.AD = name.toString();
    read.DOSYA = value("DOSYA").toInt();
    return read;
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
    if (recordQuery.isEmpty())
        return rows;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(readingText(recordQuery))) {
        throw AppError(StorageErrors::describe(QStringLiteral("Devriye kayıtları okunamadı: "),
                                               StorageErrors::serverText(query.lastError())));
    }
    const QSqlRecord columns = query.record();
    while (query.next())
        rows.append(rowOf(query, columns));
    return rows;
}
