#include "RecordQueryReader.h"

#include "BulkAttachment.h"
#include "BulkReader.h"
#include "BulkTransaction.h"

#include <cmath>
#include <limits>

namespace {

const QString orderBy = QStringLiteral(" order by KALEMNO, ZAMAN, KAYITNO");
const QString readError = QStringLiteral("Devriye kayıtları okunamadı: ");

QString readingText(const QString& recordQuery) {
    return QStringLiteral("select R.KALEMNO, R.ZAMAN, R.KAYITNO, R.SICIL, R.TIP, R.SORGU, R.AD, "
                          "R.DOSYA from (") +
           recordQuery + QStringLiteral(") R") + orderBy;
}

// SICIL and SORGU are FLOAT columns holding whole numbers.
qint32 wholeNumber(const BulkRow& row, int column) {
    const double number = std::round(row.real(column));
    if (!(number >= std::numeric_limits<qint32>::min() &&
          number <= std::numeric_limits<qint32>::max()))
        return 0;
    return static_cast<qint32>(number);
}

// The columns in the order readingText selects them.
enum Column { kalemNo, zaman, kayitNo, sicil, tip, sorgu, ad, dosya };

// ZAMAN through the program's milliseconds, exact to the millisecond; the
// timestamp never becomes a local QDateTime, which a daylight-saving gap could
// move and whose time-zone lookup would cost more than the rest of the row.
void fillRow(const BulkRow& row, PatrolRead& read) {
    read.KALEMNO = row.int32(kalemNo);
    read.ZAMAN = row.dayCount(zaman);
    read.KAYITNO = row.int32(kayitNo);
    read.SICIL = wholeNumber(row, sicil);
    read.TIP = row.int32(tip);
    read.SORGU = wholeNumber(row, sorgu);
    read.hasName = !row.isNull(ad);
    read.AD = row.text(ad);
    read.DOSYA = row.int32(dosya);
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

// In a transaction of its own on the connection's attachment: the rows committed
// when the read starts, read at the client library's own pace.
void RecordQueryReader::forEach(const QSqlDatabase& database, const QString& recordQuery,
                                const std::function<void(const PatrolRead&)>& row) {
    if (recordQuery.isEmpty())
        return;
    BulkAttachment attachment(database, readError);
    BulkTransaction transaction(attachment);
    BulkReader reader(transaction, readingText(recordQuery), readError);
    PatrolRead read;
    reader.forEach([&](const BulkRow& fetched) {
        fillRow(fetched, read);
        row(read);
    });
    transaction.commit();
}
