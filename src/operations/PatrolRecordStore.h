#pragma once

#include "definitions/DefinitionIndex.h"
#include "device/PatrolRecord.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class BulkTransaction;
class EarlierRows;
class OperatorPrompt;
class PatrolRowWriter;
class TFrZData;

// What storing a download's records did with them; every record is counted once.
struct PatrolStoreResult {
    int stored = 0;           // patrol rows written to the DE table
    int vehicleMovements = 0; // movements written to the AR table
    int skipped = 0;          // no definition for the TOM, or a row the table refused
    int alreadyStored = 0;    // rows an earlier run of the same records wrote
};

// Turns downloaded records into rows of the current year's tables (CurrentDeTable
// and CurrentArTable, chosen by OpenDatabases from the program's clock): the
// records land there whatever their own dates, so December's records downloaded
// in January go into the new year's tables.
//
// Each record's TOMID is looked up among the definitions (DefinitionIndex). A
// record without a definition is left out (it stays in the backup file). With
// a vehicle's definition (TIP 4) the record is a vehicle movement: SICIL, ZAMAN,
// KALEMNO in AR. Otherwise a patrol row in DE with ZAMAN and KALEMNO, and by the
// record's kind: a touch takes TIP and SICIL from the definition, a metal
// contact TIP 32 and a run of undefined TOMs TIP 64 (no SICIL for either), any
// other kind neither. A row the table refuses for its values (an impossible
// date, a second movement of a vehicle in the same second) is left out and the
// rest go on; any other database error ends the run.
//
// The whole store runs in one bulk transaction on the main connection's
// attachment (the client library's own calls, no QVariant per value), committed
// once at the end: the definitions and the earlier rows are read there, the
// rows written, the vehicles locked and their directions numbered again
// (VehicleDirections); a run stopped anywhere leaves all of its rows or none.
// What the main connection's own transaction held is committed before, and it
// starts afresh after the commit, so it sees the new rows (MainTransaction).
// Rows an earlier run wrote (EarlierRows) are not written again. Two stores of
// movements of one vehicle at once (two workstations on one server) number its
// directions one after the other (VehicleDirections::lockVehicles): the later
// one, which could not see the earlier one's movements, is rolled back and run
// again in a new transaction.
class PatrolRecordStore {
public:
    // KALEMNO is a SMALLINT: larger probe numbers cannot be stored.
    static constexpr int LargestProbeNumber = 32767;
    static constexpr int MetalContactTip = 32;
    static constexpr int ManyUndefinedTomsTip = 64;
    // Test hook: a number N here makes the process end at once (_exit, no
    // clean-up, no commit) after it wrote N rows, as a crash or a kill during the
    // store would. Read once per store(); tests of the all-or-nothing rule set it
    // on a child process.
    static constexpr const char* KillAtRowVariable = "VARDELON_FAULT_KILL_AT_ROW";
    static constexpr int KilledExitCode = 86;
    // Stores run again at most this often while other workstations keep storing
    // movements of the same vehicles.
    static constexpr int VehicleLockAttempts = 5;

    // Told of the definition each record matched, before its row is written: the
    // download window shows it.
    using DefinitionShown = std::function<void(const TomDefinition&)>;

    PatrolRecordStore(TFrZData& data, OperatorPrompt& prompt, DefinitionShown definitionShown = {});

    static bool fitsProbeNumber(int probeNumber) { return probeNumber <= LargestProbeNumber; }

    // Shows "Kayıtlar Yazılıyor: i / n" per record and lets events run. AppError
    // when the tables cannot be read, a row fails for another reason than its
    // values (a lock conflict, a read-only database, a full disk, a lost
    // connection) or the rows cannot be committed: none of them is kept then.
    PatrolStoreResult store(const QList<PatrolRecord>& records, int probeNumber);

private:
    // One record as a row: which table, and the values; ZAMAN in milliseconds
    // since 30 December 1899 on the record's wall clock.
    struct Row {
        bool vehicle = false;
        qint64 zaman = 0;
        std::optional<int> tip;
        std::optional<double> sicil;
    };
    enum class Fate { Stored, VehicleMovement, Skipped, AlreadyStored };

    static void requireYearTables();
    // One attempt in one transaction; nothing when it was rolled back to run again.
    std::optional<PatrolStoreResult> storeOnce(const QList<PatrolRecord>& records, int probeNumber);
    static std::optional<Row> rowFor(const PatrolRecord& record,
                                     const DefinitionIndex& definitions);
    static EarlierRows earlierRowsFor(BulkTransaction& transaction,
                                      const QList<std::optional<Row>>& rows, int probeNumber);
    // Writes the rows, one record at a time with its definition shown and the
    // progress; the SICIL of every vehicle that got a movement goes to `vehicles`.
    PatrolStoreResult writeRows(BulkTransaction& transaction, const QList<PatrolRecord>& records,
                                const DefinitionIndex& definitions, int probeNumber,
                                QList<double>& vehicles) const;
    static Fate storeRow(const Row& row, EarlierRows& earlier, PatrolRowWriter& writer);
    static void count(Fate fate, PatrolStoreResult& result);

    void showDefinition(const PatrolRecord& record, const DefinitionIndex& definitions) const;

    TFrZData& data_;
    OperatorPrompt& prompt_;
    DefinitionShown definitionShown_;
};
