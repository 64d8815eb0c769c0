#include "PatrolRecordStore.h"

#include "EarlierRows.h"
#include "PatrolRowWriter.h"
#include "UnreadRecordReader.h"
#include "core/AppError.h"
#include "definitions/DefinitionIndex.h"
#include "definitions/VehicleDirections.h"
#include "storage/MainTransaction.h"
#include "storage/TFrZData.h"

#include <algorithm>
#include <unistd.h>

PatrolRecordStore::PatrolRecordStore(TFrZData& data, OperatorPrompt& prompt,
                                     DefinitionShown definitionShown)
    : data_(data), prompt_(prompt), definitionShown_(std::move(definitionShown)) {}

void PatrolRecordStore::requireYearTables() {
    if (CurrentDeTable.isEmpty() || CurrentArTable.isEmpty())
        throw AppError(QStringLiteral("Bu yılın kayıt tabloları açılmamış: veritabanı açılmalı."));
}

PatrolStoreResult PatrolRecordStore::store(const QList<PatrolRecord>& records, int probeNumber) {
    requireYearTables();
    for (int attempt = 0; attempt < VehicleLockAttempts; ++attempt) {
        if (const std::optional<PatrolStoreResult> result = storeOnce(records, probeNumber))
            return *result;
    }
    throw AppError(QStringLiteral("Kayıtlar yazılamadı: aynı araçların hareketleri başka iş "
                                  "istasyonlarından da yazılıyor; %1 denemede de sıra gelmedi. "
                                  "Hiçbir kayıt yazılmadı, aktarımı yeniden deneyiniz.")
                       .arg(VehicleLockAttempts));
}

std::optional<PatrolStoreResult> PatrolRecordStore::storeOnce(const QList<PatrolRecord>& records,
                                                              int probeNumber) {
    const int killAtRow = qEnvironmentVariableIntValue(KillAtRowVariable);
    MainTransaction transaction(data_);
    const QSqlDatabase main = data_.ZCon();
    const DefinitionIndex definitions = DefinitionIndex::load(main);
    EarlierRows earlier = earlierRowsFor(records, probeNumber);
    PatrolStoreResult result;
    QList<double> vehicles;
    {
        PatrolRowWriter writer(main, CurrentDeTable, CurrentArTable, probeNumber);
        for (qsizetype i = 0; i < records.size(); ++i) {
            showDefinition(records.at(i), definitions);
            const std::optional<Row> row = rowFor(records.at(i), definitions);
            const Fate fate = row ? storeRow(*row, earlier, writer) : Fate::Skipped;
            count(fate, result);
            if (fate == Fate::VehicleMovement && !vehicles.contains(*row->sicil))
                vehicles.append(*row->sicil);
            if (killAtRow > 0 && writer.written() == killAtRow)
                ::_exit(KilledExitCode);
            UnreadRecordReader::showProgress(prompt_, QStringLiteral("Kayıtlar Yazılıyor: "),
                                             int(i + 1), int(records.size()));
        }
    }
    if (!VehicleDirections::lockVehicles(main, vehicles))
        return std::nullopt; // rolled back
    VehicleDirections::renumber(main, CurrentArTable, vehicles);
    transaction.commit();
    return result;
}

void PatrolRecordStore::showDefinition(const PatrolRecord& record,
                                       const DefinitionIndex& definitions) const {
    if (!definitionShown_)
        return;
    if (const TomDefinition* definition = definitions.find(record.tomId()))
        definitionShown_(*definition);
}

// A record whose date cannot be a ZAMAN is refused like any row the table refuses.
std::optional<PatrolRecordStore::Row>
PatrolRecordStore::rowFor(const PatrolRecord& record, const DefinitionIndex& definitions) {
    const TomDefinition* definition = definitions.find(record.tomId());
    if (!definition || !record.hasValidDateTime())
        return std::nullopt;
    Row row;
    row.zaman = record.dateTime().toDateTime();
    if (definition->isVehicle()) {
        row.vehicle = true;
        row.sicil = definition->sicil;
        return row;
    }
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

// The span of the records' own times: an earlier run of the same records wrote
// its rows within it.
EarlierRows PatrolRecordStore::earlierRowsFor(const QList<PatrolRecord>& records,
                                              int probeNumber) const {
    QDateTime from;
    QDateTime to;
    for (const PatrolRecord& record : records) {
        if (!record.hasValidDateTime())
            continue;
        const QDateTime zaman = record.dateTime().toDateTime();
        if (!from.isValid() || zaman < from)
            from = zaman;
        if (!to.isValid() || zaman > to)
            to = zaman;
    }
    if (!from.isValid())
        return {};
    return EarlierRows::load(data_.ZCon(), CurrentDeTable, CurrentArTable, probeNumber, from, to);
}

PatrolRecordStore::Fate PatrolRecordStore::storeRow(const Row& row, EarlierRows& earlier,
                                                    PatrolRowWriter& writer) {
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
