#include "TomListReading.h"

#include "TomListDefinitions.h"
#include "core/AppError.h"
#include "core/OperatorPrompt.h"
#include "core/TipNames.h"
#include "device/ProbeMemoryMap.h"
#include "device/ProbeOperations.h"
#include "device/ProbeSession.h"
#include "device/TomId.h"
#include "logs/OperationLog.h"
#include "logs/PendingLogEntry.h"
#include "storage/TFrZData.h"

#include <QHash>

#include <algorithm>

namespace {

const QString NotFound = QStringLiteral("Bulunamadı");

// How many entries the reading takes from the probe's list.
struct ListSpan {
    qint64 base = 0;
    qint64 capacity = 0; // whole entries between the list base and the record area
    int entries = 0;
    bool clamped = false;
};

ListSpan spanOf(const ProbeStatus& status) {
    ListSpan span;
    span.base = ProbeMemoryMap::of(status.kind).tomListBase;
    span.capacity = (qint64(status.recordAreaStart) - span.base) / ProbeMemoryMap::TomListEntrySize;
    const qint64 end = status.tomListEnd;
    const qint64 count =
        end < span.base ? -1 : (end - span.base) / ProbeMemoryMap::TomListEntrySize;
    span.clamped = count < 0 || count > span.capacity;
    span.entries = int(std::clamp<qint64>(count, 0, span.capacity));
    return span;
}

QString clampedText(const ProbeStatus& status, const ListSpan& span) {
    return QStringLiteral("Vardelon'in bildirdiği TOM listesi sonu (%1), listenin yer alabileceği "
                          "alanın (%2-%3) dışında.\nVardelon'den yalnızca %4 TOM okunacak; liste "
                          "eksik ya da hatalı olabilir. Vardelon'e TOM'ları yeniden öğretiniz.")
        .arg(status.tomListEnd)
        .arg(span.base)
        .arg(status.recordAreaStart)
        .arg(span.entries);
}

bool reportsBefore(const TomListEntry& a, const TomListEntry& b) {
    if (a.row.tip != b.row.tip)
        return a.row.tip < b.row.tip;
    if (a.row.sicil != b.row.sicil)
        return a.row.sicil < b.row.sicil; // an entry without SICIL first, as the server sorts
    return a.position < b.position;
}

// The first definition of each TOM value: TomListDefinitions keeps equal TOMIDs
// in TIP and SICIL order, and compares them by value, hence without letter case.
QHash<quint32, TaughtTom> definitionsByValue(TFrZData& data) {
    QHash<quint32, TaughtTom> first;
    const TomListDefinitions definitions = TomListDefinitions::read(data.ZCon());
    for (const TaughtTom& tom : definitions.toms())
        if (!first.contains(tom.value))
            first.insert(tom.value, tom);
    return first;
}

ListeRow rowOf(quint32 value, const QHash<quint32, TaughtTom>& definitions) {
    const auto found = definitions.constFind(value);
    if (found == definitions.constEnd())
        return {FormatTomId(value), TomListReading::UndefinedTip, std::nullopt, NotFound, NotFound};
    return {FormatTomId(value), found->tip, found->sicil, found->ad, TipName(found->tip)};
}

} // namespace

TomListReading::TomListReading(TFrZData& data, OperatorPrompt& prompt)
    : data_(data), prompt_(prompt) {}

TomListReadingResult TomListReading::run(ProbeExchange& link) {
    TomListReadingResult result;
    ProbeSession session(link);
    if (!session.begin(prompt_))
        return result;
    prompt_.progress(QString(), 0);
    PendingLogEntry entry(TomListReadingCode);
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link);
    if (!judgeStatus(link, status.code, status.value, result)) {
        result.outcome = TomListReadingOutcome::StatusFailed;
        return result;
    }
    ListeTable::rebuild(data_);
    const bool complete = readEntries(link, result);
    entry.fields().ADET = result.read;
    try {
        store(result);
    } catch (const AppError&) {
        entry.writeKeepingError();
        throw;
    }
    entry.write(complete);
    result.outcome = complete ? TomListReadingOutcome::Read : TomListReadingOutcome::EntryFailed;
    return result;
}

// The list end is judged here, by the list's room; everything else of the block
// as every operation judges it.
bool TomListReading::judgeStatus(const ProbeExchange& link, int code, const ProbeStatus& status,
                                 TomListReadingResult& result) const {
    if (code <= 0 && code != ProbeStatusImplausible)
        return false; // the link told the operator
    ProbeStatus rest = status;
    rest.tomListEnd = ProbeMemoryMap::of(link.kind()).tomListBase;
    if (!rest.problem().isEmpty()) {
        TellImplausibleStatus(rest, prompt_);
        return false;
    }
    const ListSpan span = spanOf(status);
    result.entries = span.entries;
    result.clamped = span.clamped;
    if (span.clamped)
        prompt_.message(clampedText(status, span), QStringLiteral("Vardelon'den TOM Listesi Alma"),
                        PromptIcon::Warning);
    return true;
}

bool TomListReading::readEntries(ProbeExchange& link, TomListReadingResult& result) {
    values_.clear();
    const int count = result.entries;
    for (int i = 0; i < count; ++i) {
        const ProbeResult<quint32> read = ReadTomListEntry(link, i);
        if (!read.ok())
            return false; // the link told the operator
        values_.append(read.value);
        result.read = i + 1;
        prompt_.progress(QStringLiteral("Okunuyor: %1 / %2").arg(i + 1).arg(count),
                         (i + 1) * 100 / count);
    }
    return true;
}

void TomListReading::store(TomListReadingResult& result) const {
    const QHash<quint32, TaughtTom> definitions = definitionsByValue(data_);
    result.rows.clear();
    for (int i = 0; i < values_.size(); ++i)
        result.rows.append({i, rowOf(values_[i], definitions)});
    std::sort(result.rows.begin(), result.rows.end(), reportsBefore);
    QList<ListeRow> rows;
    for (const TomListEntry& entry : result.rows)
        rows.append(entry.row);
    ListeTable::write(data_, rows);
}
