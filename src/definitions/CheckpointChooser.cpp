/*
 * Reads the selectable checkpoints in one query and turns each row into a number and name pair,
 * leaving both the order and the "YOK" row to the SQL.
 */
#include "CheckpointChooser.h"

#include "storage/SqlStatement.h"

#include <QSqlQuery>

#include <cmath>

const QString CheckpointChooser::NoPointName = QStringLiteral("YOK");

QString CheckpointChooser::selectText() {
    // RDB$DATABASE has exactly one row, so the first half adds at most one "YOK". ORDER BY 1 sorts
    // by SICIL.
    return QStringLiteral(
        "SELECT CAST(0 AS FLOAT) AS SICIL, CAST('YOK' AS VARCHAR(50)) AS AD FROM RDB$DATABASE "
        "WHERE EXISTS (SELECT 1 FROM TANIMLAR) "
        "UNION SELECT DISTINCT SICIL, CAST(AD AS VARCHAR(50)) FROM TANIMLAR WHERE TIP = 2 "
        "ORDER BY 1");
}

QList<CheckpointChooser::Choice> CheckpointChooser::choices(const QSqlDatabase& database) {
    QSqlQuery query = SqlStatement::run(database, selectText(), {},
                                        QStringLiteral("Kontrol noktaları okunamadı: "));
    QList<Choice> list;
    while (query.next())
        list.append({int(std::llround(query.value(0).toDouble())), query.value(1).toString()});
    return list;
}
