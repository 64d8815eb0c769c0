/*
 * Converts operation-log rows to the client library's types, writes rows into LOG or LOGKAYIT and
 * returns the milliseconds taken. Values reach the library through bound variables: fixed-size
 * ones are bound once, before the loop, and text is bound again for each row because its address
 * and length change. Connecting happens before the clock starts, so it is not part of the figure.
 */
#include "EngineLogInserts.h"

#include "BenchSupport.h"
#include "IscConnection.h"
#include "IscStatement.h"
#include "core/DayCount.h"
#include "storage/DatabaseSettings.h"
#include "storage/FirebirdTime.h"

#include <algorithm>
#include <iterator>

namespace {

IscConnection connectionTo(const QString& path) {
    return IscConnection(path, DatabaseSettings::userName(), DatabaseSettings::password());
}

// Passes the address of the bytes, so the array must stay alive and unchanged until the execute
// that follows; the length goes in as a short, so it must not exceed 32767.
void bindText(IscStatement& insert, int index, const QByteArray& text) {
    insert.bind(index, SQL_TEXT, text.constData(), short(text.size()));
}

} // namespace

std::vector<EngineLogInserts::LogRow>
EngineLogInserts::logRows(const std::vector<OperationLogRow>& rows) {
    std::vector<LogRow> converted;
    converted.reserve(rows.size());
    for (const OperationLogRow& row : rows) {
        LogRow logRow;
        // The null indicator is -1 for a NULL TARIH and 0 for a value; a day count that gives no
        // valid date leaves the stamp zeroed.
        logRow.tarihNull = DateFromDayCount(row.TARIH).isValid() ? 0 : -1;
        if (logRow.tarihNull == 0)
            logRow.tarih = FirebirdTime::timestamp(DayCountToMsecs(row.TARIH));
        const qint32 numbers[7] = {row.ISLEM, row.SONUC, row.ADET, row.SAHA1,
                                   row.SAHA2, row.SAHA3, row.SAHA4};
        std::copy(std::begin(numbers), std::end(numbers), std::begin(logRow.numbers));
        logRow.saat = row.SAAT.toUtf8();
        converted.push_back(logRow);
    }
    return converted;
}

double EngineLogInserts::intoLog(const QString& path, const std::vector<LogRow>& rows) {
    IscConnection connection = connectionTo(path);
    return timeMs([&] {
        connection.begin();
        IscStatement insert(connection, "INSERT INTO LOG (TARIH, ISLEM, SONUC, SAAT, ADET, SAHA1, "
                                        "SAHA2, SAHA3, SAHA4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        LogRow row;
        insert.bind(0, SQL_TIMESTAMP, &row.tarih, sizeof row.tarih, &row.tarihNull);
        // Parameter 0 is TARIH and 3 is SAAT, so the seven numbers skip both: numbers[2], ADET,
        // goes to parameter 4.
        const int numberColumns[7] = {1, 2, 4, 5, 6, 7, 8};
        for (int n = 0; n < 7; ++n)
            insert.bind(numberColumns[n], SQL_LONG, &row.numbers[n], sizeof row.numbers[n]);
        for (const LogRow& next : rows) {
            row.tarih = next.tarih;
            row.tarihNull = next.tarihNull;
            std::copy(std::begin(next.numbers), std::end(next.numbers), std::begin(row.numbers));
            bindText(insert, 3, next.saat);
            insert.execute();
        }
        connection.commit();
    });
}

double EngineLogInserts::intoLogKayit(const QString& path, double tarih, int islem,
                                      const std::vector<SlotRow>& rows) {
    IscConnection connection = connectionTo(path);
    return timeMs([&] {
        connection.begin();
        IscStatement insert(connection, "INSERT INTO LOGKAYIT (TARIH, ISLEM, SAAT, DOSYAADI, "
                                        "ACIKLAMA1) VALUES (?, ?, ?, ?, ?)");
        const ISC_TIMESTAMP stamp = FirebirdTime::timestamp(DayCountToMsecs(tarih));
        const ISC_LONG mark = islem;
        // TARIH and ISLEM are the same for every row, so these two bindings hold for the whole
        // loop and just the texts change.
        insert.bind(0, SQL_TIMESTAMP, &stamp, sizeof stamp);
        insert.bind(1, SQL_LONG, &mark, sizeof mark);
        for (const SlotRow& row : rows) {
            bindText(insert, 2, row.saat);
            bindText(insert, 3, row.tomId);
            bindText(insert, 4, row.download);
            insert.execute();
        }
        connection.commit();
    });
}
