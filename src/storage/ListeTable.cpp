/*
 * Creates, fills and reads the LISTE table. Changes go through a MainTransaction, which commits
 * what the connection held before and rolls back when an exception leaves the function before
 * commit(). Reading takes the connection as it is and opens no transaction of its own. An absent
 * sicil is stored as NULL and comes back as an empty optional.
 */
#include "ListeTable.h"

#include "MainTransaction.h"
#include "SqlScriptRunner.h"
#include "SqlStatement.h"
#include "TFrZData.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

const QString TableName = QStringLiteral("LISTE");

QVariant sicilValue(const std::optional<int>& sicil) {
    // NULL is given the Double type, so the parameter has the same type in every row of the
    // prepared insert.
    return sicil ? QVariant(double(*sicil)) : QVariant(QMetaType(QMetaType::Double));
}

std::optional<int> sicilOf(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    // The column delivers a double; rounding, unlike a cast, keeps a value just below a whole
    // number from losing one.
    return qRound(value.toDouble());
}

// The script in a transaction of its own, committed.
void runCommitted(TFrZData& data, const QString& script) {
    MainTransaction transaction(data);
    SqlScriptRunner::run(data.ZCon(), script);
    transaction.commit();
}

} // namespace

bool ListeTable::exists(TFrZData& data) {
    // tableNames takes a pattern, so the exact name is looked for in its result.
    return data.tableNames(TableName).contains(TableName);
}

void ListeTable::rebuild(TFrZData& data) {
    // The drop is committed on its own before the table of the same name is created.
    if (exists(data))
        runCommitted(data, TFrZData::ListeSil());
    runCommitted(data, TFrZData::ListeYarat());
}

void ListeTable::write(TFrZData& data, const QList<ListeRow>& rows) {
    const QString failure = QStringLiteral("TOM listesi kaydedilemedi: ");
    MainTransaction transaction(data);
    QSqlQuery insert = SqlStatement::prepare(
        data.ZCon(),
        QStringLiteral("INSERT INTO LISTE (TOMID, TIP, SICIL, AD, TIPAD) VALUES (?, ?, ?, ?, ?)"),
        failure);
    for (const ListeRow& row : rows)
        SqlStatement::execute(
            insert, {row.tomId, row.tip, sicilValue(row.sicil), row.ad, row.tipAd}, failure);
    // Releases the statement before the transaction it ran in is committed.
    insert.finish();
    transaction.commit();
}

QList<ListeRow> ListeTable::read(const QSqlDatabase& database) {
    QSqlQuery query =
        SqlStatement::run(database, QStringLiteral("select * from Liste order by TIP,SICIL"), {},
                          QStringLiteral("TOM listesi okunamadı: "));
    // The select names no columns, so positions are looked up by name and do not depend on the
    // table's column order.
    const QSqlRecord columns = query.record();
    const int tomId = columns.indexOf(QStringLiteral("TOMID"));
    const int tip = columns.indexOf(QStringLiteral("TIP"));
    const int sicil = columns.indexOf(QStringLiteral("SICIL"));
    const int ad = columns.indexOf(QStringLiteral("AD"));
    const int tipAd = columns.indexOf(QStringLiteral("TIPAD"));
    QList<ListeRow> rows;
    while (query.next())
        rows.append({query.value(tomId).toString(), query.value(tip).toInt(),
                     sicilOf(query.value(sicil)), query.value(ad).toString(),
                     query.value(tipAd).toString()});
    return rows;
}
