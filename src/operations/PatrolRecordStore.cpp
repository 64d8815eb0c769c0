/*
 * Turns probe records into rows of the current year's tables inside one bulk transaction. store()
 * repeats storeOnce() until the vehicles concerned can be locked; storeOnce() loads the
 * definitions, lets writeRows() insert, renumbers the vehicles' movements and commits. Each record
 * passes through rowFor, which decides the row's shape, and storeRow, which asks EarlierRows
 * before inserting; the Fate that comes out feeds the counts. The earlier rows must be read before
 * the first insert, or the run would match its own rows.
 */
#include "PatrolRecordStore.h"

#include "EarlierRows.h"
#include "PatrolRowWriter.h"
#include "UnreadRecordReader.h"
#include "core/AppError.h"
#include "core/DayCount.h"
#include "definitions/DefinitionIndex.h"
#include "definitions/VehicleDirections.h"
#include "storage/BulkTransaction.h"
#include "storage/MainTransaction.h"
#include "storage/TFrZData.h"

#include <algorithm>
#include <unistd.h>

namespace {

const QString failure = QStringLiteral("Kayıtlar yazılamadı: ");

// The probe's wall clock as it is, without a local QDateTime: no time-zone
// lookup for every record, and no daylight-saving gap to move it.
qint64 zamanOf(const ProbeDateTime& time) {
    // Must give the same millisecond scale as the ZAMAN values the bulk reader returns, because
    // EarlierRows compares the two second by second.
    return DayCountToMsecs(DayCountFromDate(QDate(time.year(), time.month(), time.day()),
                                            QTime(time.hour(), time.minute(), time.second())));
}

} // namespace

PatrolRecordStore::PatrolRecordStore(TFrZData& data, OperatorPrompt& prompt,
                                     DefinitionShown definitionShown)
    : data_(data), prompt_(prompt), definitionShown_(std::move(definitionShown)) {}

void PatrolRecordStore::requireYearTables() {
    // Both names are shared state that is set when the database is opened; while either is empty
    // there is no table to write to.
    if (CurrentDeTable.isEmpty() || CurrentArTable.isEmpty())
        throw AppError(QStringLiteral("Bu yılın kayıt tabloları açılmamış: veritabanı açılmalı."));
}

PatrolStoreResult PatrolRecordStore::store(const QList<PatrolRecord>& records, int probeNumber) {
    requireYearTables();
    // An empty result means the vehicles could not be locked. The next attempt starts from
    // nothing, reading definitions and earlier rows again, and the progress counts from 1 once
    // more. An AppError is not retried and leaves the loop at once.
    for (int attempt = 0; attempt < VehicleLockAttempts; ++attempt) {
        if (const std::optional<PatrolStoreResult> result = storeOnce(records, probeNumber))
            return *result;
    }
    throw AppError(failure + QStringLiteral("aynı araçların hareketleri başka iş "
                                            "istasyonlarından da yazılıyor; %1 denemede de sıra "
                                            "gelmedi. Hiçbir kayıt yazılmadı, aktarımı yeniden "
                                            "deneyiniz.")
                                 .arg(VehicleLockAttempts));
}

// Qt's transaction on the attachment is committed first: the bulk transaction
// must not wait for rows the program itself has not committed.
std::optional<PatrolStoreResult> PatrolRecordStore::storeOnce(const QList<PatrolRecord>& records,
                                                              int probeNumber) {
    // Locals are destroyed in reverse order, so on an early return or an exception the bulk
    // transaction ends before its attachment, and the attachment before the main transaction.
    MainTransaction main(data_);
    BulkAttachment attachment(data_.ZCon(), failure);
    BulkTransaction transaction(attachment);
    const DefinitionIndex definitions = DefinitionIndex::load(transaction);
    QList<double> vehicles;
    const PatrolStoreResult result =
        writeRows(transaction, records, definitions, probeNumber, vehicles);
    // The lock can only come after the inserts, because writeRows is what finds out which vehicles
    // moved.
    if (!VehicleDirections::lockVehicles(transaction, vehicles))
        return std::nullopt; // rolled back
    // Runs under the lock, since other stations may be writing movements of the same vehicles, and
    // before the commit, so new rows never become visible without their renumbering.
    VehicleDirections::renumber(transaction, CurrentArTable, vehicles);
    transaction.commit();
    main.commit();
    return result;
}

PatrolStoreResult PatrolRecordStore::writeRows(BulkTransaction& transaction,
                                               const QList<PatrolRecord>& records,
                                               const DefinitionIndex& definitions, int probeNumber,
                                               QList<double>& vehicles) const {
    // Gives 0 when the variable is unset or not a number, which turns the early exit below off.
    const int killAtRow = qEnvironmentVariableIntValue(KillAtRowVariable);
    // Runs parallel to records: a refused record keeps an empty place, so rows.at(i) always
    // belongs to records.at(i). All rows are worked out first because earlierRowsFor needs their
    // whole time span.
    QList<std::optional<Row>> rows;
    rows.reserve(records.size());
    for (const PatrolRecord& record : records)
        rows.append(rowFor(record, definitions));
    EarlierRows earlier = earlierRowsFor(transaction, rows, probeNumber);
    PatrolRowWriter writer(transaction, CurrentDeTable, CurrentArTable, probeNumber);
    PatrolStoreResult result;
    for (qsizetype i = 0; i < records.size(); ++i) {
        // Called before the fate is known, so a definition is also shown for a record that turns
        // out skipped or already stored.
        showDefinition(records.at(i), definitions);
        const std::optional<Row>& row = rows.at(i);
        const Fate fate = row ? storeRow(*row, earlier, writer) : Fate::Skipped;
        count(fate, result);
        // Collects each vehicle once, and only for movements inserted now. A vehicle whose records
        // were all stored earlier is neither locked nor renumbered.
        if (fate == Fate::VehicleMovement && !vehicles.contains(*row->sicil))
            vehicles.append(*row->sicil);
        // Ends the process on the spot, with no destructors and no commit, so the rows written so
        // far stay uncommitted. With the variable at 5 this happens when the writer's count
        // reaches 5.
        if (killAtRow > 0 && writer.written() == killAtRow)
            ::_exit(KilledExitCode);
        UnreadRecordReader::showProgress(prompt_, QStringLiteral("Kayıtlar Yazılıyor: "),
                                         int(i + 1), int(records.size()));
    }
    return result;
}

void PatrolRecordStore::showDefinition(const PatrolRecord& record,
                                       const DefinitionIndex& definitions) const {
    // The callback is optional and PatrolDownload leaves it empty by default, so it is tested
    // before the lookup.
    if (!definitionShown_)
        return;
    if (const TomDefinition* definition = definitions.find(record.tomId()))
        definitionShown_(*definition);
}

// A record whose date cannot be a ZAMAN is refused like any row the table refuses.
std::optional<PatrolRecordStore::Row>
PatrolRecordStore::rowFor(const PatrolRecord& record, const DefinitionIndex& definitions) {
    const TomDefinition* definition = definitions.find(record.tomId());
    const ProbeDateTime time = record.dateTime();
    if (!definition || !time.isValid())
        return std::nullopt;
    Row row;
    row.zaman = zamanOf(time);
    // Comes before the look at the record's kind: a vehicle's record is a movement whatever its
    // kind. TIP is not set, and SICIL must be, because storeRow dereferences it.
    if (definition->isVehicle()) {
        row.vehicle = true;
        row.sicil = definition->sicil;
        return row;
    }
    // Only a touched TOM takes TIP and SICIL from the definition. The two events get a fixed TIP
    // and no SICIL, and an uninterpreted record is still stored, with neither of them set.
    switch (record.kind()) {
    case PatrolRecord::Kind::TomTouched:
        row.tip = definition->tip;
        row.sicil = definition->sicil;
        break;
    case PatrolRecord::Kind::MetalContact:
        row.tip = MetalContactTip;
        break;
    case PatrolRecord::Kind::ManyUndefinedToms:
        row.tip = ManyUndefinedTomsTip;
        break;
    case PatrolRecord::Kind::NotInterpreted:
        break;
    }
    return row;
}

// The span of the rows' own times: an earlier run of the same records wrote
// its rows within it.
EarlierRows PatrolRecordStore::earlierRowsFor(BulkTransaction& transaction,
                                              const QList<std::optional<Row>>& rows,
                                              int probeNumber) {
    std::optional<qint64> from;
    std::optional<qint64> to;
    for (const std::optional<Row>& row : rows) {
        if (!row)
            continue;
        // The first row sets both ends, then each row can only widen them: times 5000, 3000 and
        // 9000 give the span 3000 to 9000.
        from = std::min(from.value_or(row->zaman), row->zaman);
        to = std::max(to.value_or(row->zaman), row->zaman);
    }
    // With no storable row there is no span to query, and the default object matches nothing.
    if (!from)
        return {};
    return EarlierRows::load(transaction, CurrentDeTable, CurrentArTable, probeNumber, *from, *to);
}

PatrolRecordStore::Fate PatrolRecordStore::storeRow(const Row& row, EarlierRows& earlier,
                                                    PatrolRowWriter& writer) {
    // Each take call uses up an earlier row, so this must run exactly once per record. A row the
    // writer refuses becomes Skipped and the loop goes on in the same transaction.
    if (row.vehicle) {
        if (earlier.takeVehicle(*row.sicil, row.zaman))
            return Fate::AlreadyStored;
        return writer.insertVehicle(*row.sicil, row.zaman) ? Fate::VehicleMovement : Fate::Skipped;
    }
    if (earlier.takePatrol(row.zaman, row.tip, row.sicil))
        return Fate::AlreadyStored;
    return writer.insertPatrol(row.zaman, row.tip, row.sicil) ? Fate::Stored : Fate::Skipped;
}

void PatrolRecordStore::count(Fate fate, PatrolStoreResult& result) {
    // Each record raises exactly one counter, so the four add up to the number of records.
    switch (fate) {
    case Fate::Stored:
        ++result.stored;
        break;
    case Fate::VehicleMovement:
        ++result.vehicleMovements;
        break;
    case Fate::Skipped:
        ++result.skipped;
        break;
    case Fate::AlreadyStored:
        ++result.alreadyStored;
        break;
    }
}
