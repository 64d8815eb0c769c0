#pragma once

// The 10 000-record download that the download benchmarks share: a probe of the
// simulator holding 10 000 records (guards, checkpoints, now and then a vehicle,
// one in a hundred from an undefined TOM), downloaded by the program's USB link
// over the simulator's socket through PatrolDownload into a fresh database with
// the records' definitions.
#include "BenchSupport.h"
#include "device/PatrolRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class TenThousandRecordDownload {
public:
    static constexpr int records = 10000;
    static constexpr int probeNumber = 7;

    // The definition a record's TOM has: TIP and SICIL, TIP 0 when undefined.
    struct Definition {
        int tip;
        int sicil;
    };
    static Definition definitionOf(int record);
    static QDateTime recordTime(int record);
    // The records as the USB link reads them from the probe: what the download
    // hands to PatrolRecordStore.
    static QList<PatrolRecord> patrolRecords();

    struct Times {
        double totalMs;
        // From the clock set to the end: backup file forced to disk, definitions,
        // rows, directions, commit, log, marking.
        double storingMs;
    };
    // The download from a simulator started with `simulatorArguments`, into a
    // fresh database in `dataFolder` (a location on a server, or a local folder
    // of its own when empty). The benchmark fails when it does not complete.
    static Times run(const QStringList& simulatorArguments, const QString& dataFolder = {});

    // A fresh database with the records' definitions, its own log folder.
    struct Home : FreshDatabaseHome {
        explicit Home(const QString& dataFolder = {});
    };
};
