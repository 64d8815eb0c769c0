#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class TFrZData;

// One row of LISTE, the scratch table of the last reading of the probe's TOM list.
struct ListeRow {
    QString tomId;            // the TOM's value as 12 upper-case hexadecimal digits
    int tip = 0;              // the definition's kind; 10 for a TOM without definition
    std::optional<int> sicil; // none for a TOM without definition
    QString ad;
    QString tipAd;

    bool operator==(const ListeRow&) const = default;
};

// LISTE on the main connection: made anew for every reading of the probe's TOM
// list, filled with the entries read, and read back in the report's order.
//
// Every step commits on ZCon without closing it: a reconnect would close every
// open window's datasets. Committing also commits whatever ZCon held before;
// datasets in the middle of an edit keep their edit buffers (nothing is posted
// for them), and their cursors reopen by themselves. The table is made in a
// transaction of its own and committed before rows go in, since the server lets
// no row into a table whose creation is not yet committed.
class ListeTable {
public:
    // Drops LISTE when it exists (a new database has none) and creates it empty.
    // AppError with the server's message.
    static void rebuild(TFrZData& data);
    // Inserts `rows` in one transaction with one prepared statement; AppError with
    // the server's message, and then none of them is in the table.
    static void write(TFrZData& data, const QList<ListeRow>& rows);
    // "select * from Liste order by TIP,SICIL": the rows as the report lists them.
    static QList<ListeRow> read(const QSqlDatabase& database);
    static bool exists(TFrZData& data);
};
