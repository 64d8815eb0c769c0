#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <optional>

class BulkTransaction;

// The rows one probe already has in the year's tables within a span of time,
// read before a download writes anything. A download whose marking failed in
// the probe brings the same records again; a record that matches one of these
// rows was stored by an earlier run and is not stored twice.
//
// Patrol rows match on (ZAMAN, TIP, SICIL) of the probe's KALEMNO, vehicle
// movements on (SICIL, ZAMAN) of its KALEMNO, ZAMAN to the second. Every
// earlier row matches one record at most, so two touches in the same second
// are both kept when only one of them was stored before; rows this run writes
// are never looked at. Times are milliseconds since 30 December 1899 on the
// wall clock (FirebirdTime), as the bulk path reads and writes ZAMAN.
class EarlierRows {
public:
    // Reads the probe's rows of `deTable` and `arTable` with ZAMAN in [from, to]
    // in `transaction`: one query per table. AppError with the server's message.
    static EarlierRows load(BulkTransaction& transaction, const QString& deTable,
                            const QString& arTable, int probeNumber, qint64 from, qint64 to);

    // True, and the row used up, when an earlier patrol row matches.
    bool takePatrol(qint64 zaman, std::optional<int> tip, std::optional<double> sicil);
    bool takeVehicle(double sicil, qint64 zaman);

private:
    struct Key {
        bool vehicle = false;
        qint64 second = 0;
        std::optional<int> tip;
        std::optional<double> sicil;

        bool operator==(const Key& other) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed);

    static qint64 secondOf(qint64 zaman);
    bool take(const Key& key);
    void readPatrolRows(BulkTransaction& transaction, const QString& table, int probeNumber,
                        qint64 from, qint64 to);
    void readVehicleRows(BulkTransaction& transaction, const QString& table, int probeNumber,
                         qint64 from, qint64 to);

    QHash<Key, int> counts_;
};
