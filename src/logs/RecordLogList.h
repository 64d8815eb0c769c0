#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

class Dataset;

// The record log's list (QryLog): every LOGKAYIT row of the log database with the
// definition whose TOMID is its DOSYAADI (letter case aside; rows without one
// stay), the backup file's download time again as DOSYA_ADI and SAAT as the
// timestamp ZAMAN, in time order. The rules of its texts live here too, so the
// window and the command line show the same.
//
// Calculated fields:
//  - AdStr: the definition's AD; "(Metal Teması)" for the TOMID 000000000001 and
//    "(Çok Sayıda Tanımsız TOM)" for 00000000001E, the two probe events;
//  - Tur: "GÜVENLİK GÖREVLİSİ", "Güvenlik Noktası" or "Olay" for the TIP 1, 2, 3
//    of the definition, each only when TANIMLAR holds a definition of that TIP
//    (read when the list opens); empty otherwise.
class RecordLogList {
public:
    // Sets the query and the calculated fields on `qryLog`, a query dataset that
    // must live as long as this object uses it.
    explicit RecordLogList(Dataset& qryLog);

    Dataset& QryLog() const { return qryLog_; }
    // Reads the TIP names from TANIMLAR, then opens the list on `log`. AppError
    // with the server's message.
    //
    // The join compares the TOMIDs in upper case, which no plain index serves: with
    // 100 000 records and a few hundred definitions it would take many seconds. The
    // log database is a scratch copy, so an index on UPPER(TOMID) of its TANIMLAR is
    // made before the first opening; should that fail, the list is only slower.
    void open(const QSqlDatabase& log);

    static QString sql();

    static QString metalContactTomId() { return QStringLiteral("000000000001"); }
    static QString manyUndefinedTomId() { return QStringLiteral("00000000001E"); }
    // TIP of a probe event's TOMID in the rebuilt table: 32, 64; 0 for a TOM.
    static int eventTip(const QString& tomId);

    static QString AdStr(const QSqlRecord& row);
    QString Tur(const QSqlRecord& row) const;
    // How the grid draws a row of the list: guards in bold, the probe events in red.
    bool isGuardRow(int row) const;
    bool isEventRow(int row) const;

private:
    void readTypeNames(const QSqlDatabase& log);
    static void ensureTomIdIndex(const QSqlDatabase& log);

    Dataset& qryLog_;
    QHash<int, QString> typeNames_;
};
