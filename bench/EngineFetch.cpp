/*
 * Times one SELECT from prepare to the last fetched row; connecting, starting the transaction and
 * committing stay outside the clock.
 */
#include "EngineFetch.h"

#include "BenchSupport.h"
#include "IscConnection.h"
#include "IscStatement.h"
#include "storage/DatabaseSettings.h"

EngineFetch EngineFetch::run(const QString& databasePath, const QByteArray& sql) {
    IscConnection connection(databasePath, DatabaseSettings::userName(),
                             DatabaseSettings::password());
    connection.begin();
    EngineFetch fetched;
    double sum = 0;
    fetched.ms = timeMs([&] {
        IscStatement select(connection, sql.constData());
        select.execute();
        while (select.fetch()) {
            ++fetched.rows;
            for (int c = 0; c < select.columnCount(); ++c) {
                const XSQLVAR& column = select.column(c);
                // The first byte of each non-null value is added as unsigned, so the sum cannot go
                // negative; testing it after the clock stops keeps the reads from being optimised
                // away.
                if (!IscStatement::isNull(column))
                    sum += static_cast<unsigned char>(column.sqldata[0]);
            }
        }
    });
    connection.commit();
    if (sum < 0)
        benchFail(QStringLiteral("impossible sum"));
    return fetched;
}
