#pragma once

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The rows one probe already has in the year's tables within a span of time,
// read before a download writes anything. A download whose marking failed in
// the probe brings the same records again; a record that matches one of these
// rows was stored by an earlier run and is not stored twice.
//
// Patrol rows match on (ZAMAN, TIP, SICIL) of the probe's KALEMNO, vehicle
// movements on (SICIL, ZAMAN) of its KALEMNO. Every earlier row matches one
// record at most, so two touches in the same second are both kept when only
// one of them was stored before; rows this run writes are never looked at.
class EarlierRows {
public:
    // Reads the probe's rows of `deTable` and `arTable` with ZAMAN in [from, to]:
    // one query per table. AppError with the server's message.
    static EarlierRows load(const QSqlDatabase& database, const QString& deTable,
                            const QString& arTable, int probeNumber, const QDateTime& from,
                            const QDateTime& to);

    // True, and the row used up, when an earlier patrol row matches.
    bool takePatrol(const QDateTime& zaman, std::optional<int> tip, std::optional<double> sicil);
    bool takeVehicle(double sicil, const QDateTime& zaman);

private:
    struct Key {
        bool vehicle = false;
        qint64 second = 0; // days and seconds of ZAMAN, whatever the time zone
        std::optional<int> tip;
        std::optional<double> sicil;

        bool operator==(const Key& other) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed);

    static qint64 secondOf(const QDateTime& zaman);
    bool take(const Key& key);
    void readPatrolRows(const QSqlDatabase& database, const QString& table, int probeNumber,
                        const QDateTime& from, const QDateTime& to);
    void readVehicleRows(const QSqlDatabase& database, const QString& table, int probeNumber,
                         const QDateTime& from, const QDateTime& to);

    QHash<Key, int> counts_;
};
