#include "TomListTeaching.h"

#include "core/OperatorPrompt.h"
#include "definitions/DefinitionTable.h"
#include "device/ProbeMemoryMap.h"
#include "device/ProbeOperations.h"
#include "device/ProbeSession.h"
#include "logs/OperationLog.h"
#include "logs/PendingLogEntry.h"
#include "storage/TFrZData.h"

namespace {

const QString FailureCaption = QStringLiteral("Öğretme Hatası");

TomListTeachingResult finish(TomListTeachingResult result, TomListTeachingOutcome outcome) {
    result.outcome = outcome;
    return result;
}

// Whole entries between the list base and the record-area start: a last entry
// that would reach into the ring is not written.
int capacityOf(const ProbeStatus& status) {
    const qint64 room =
        qint64(status.recordAreaStart) - qint64(ProbeMemoryMap::of(status.kind).tomListBase);
    return int(room / ProbeMemoryMap::TomListEntrySize);
}

} // namespace

TomListTeaching::TomListTeaching(TFrZData& data, OperatorPrompt& prompt,
                                 DefinitionSent definitionSent)
    : data_(data), prompt_(prompt), definitionSent_(std::move(definitionSent)) {}

bool TomListTeaching::anyTom(TFrZData& data) {
    return DefinitionTable(data).tomCount() > 0;
}

TomListTeachingResult TomListTeaching::run(ProbeExchange& link) {
    TomListTeachingResult result;
    ProbeSession session(link);
    if (!session.begin(prompt_))
        return finish(result, TomListTeachingOutcome::ProbeMissing);
    const TomListDefinitions definitions = TomListDefinitions::read(data_.ZCon());
    result.definitions = definitions.count();
    result.refused = definitions.refused();
    if (const auto refused = refuseDefinitions(definitions))
        return finish(result, *refused);
    prompt_.progress(QString(), 0);
    if (session.checkVersion() <= 0)
        return finish(result, TomListTeachingOutcome::VersionFailed);
    PendingLogEntry entry(TomListTeachingCode);
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link, prompt_);
    if (!status.ok())
        return finish(result, TomListTeachingOutcome::StatusFailed);
    result.listEnd = status.value.tomListEnd;
    result.capacity = qMax(0, capacityOf(status.value));
    if (const auto refused = refuseCapacity(status.value, result.capacity))
        return finish(result, *refused);
    teach(link, definitions.toms(), entry, result);
    return result;
}

std::optional<TomListTeachingOutcome>
TomListTeaching::refuseDefinitions(const TomListDefinitions& read) const {
    if (!read.refused().isEmpty()) {
        prompt_.message(
            QStringLiteral("Şu tanımların TOM ID'si geçerli değil:\n%1\nTOM ID, \"0000\" ile "
                           "başlayan 12 onaltılık rakamdan (0-9, A-F) oluşur. Bu tanımları "
                           "'TOM Tanımlama' menüsünde düzeltip tekrar deneyiniz; Vardelon'e "
                           "hiçbir TOM öğretilmedi.")
                .arg(read.refused().join(u'\n')),
            FailureCaption, PromptIcon::Error);
        return TomListTeachingOutcome::BadTomIds;
    }
    if (read.toms().isEmpty()) {
        prompt_.message(QStringLiteral("Tanımlı TOM yok: 'TOM Tanımlama' menüsünde TOM "
                                       "tanımlanmadan Vardelon'e TOM öğretilemez."),
                        FailureCaption, PromptIcon::Error);
        return TomListTeachingOutcome::NoDefinitions;
    }
    return std::nullopt;
}

// ProbeStatus::problem() already refuses a record area that starts below the
// list base; one that starts right at it passes there but leaves no entry, and
// teaching would then only write an empty list over the probe's own.
std::optional<TomListTeachingOutcome> TomListTeaching::refuseCapacity(const ProbeStatus& status,
                                                                      int capacity) const {
    if (capacity > 0)
        return std::nullopt;
    prompt_.message(QStringLiteral("Vardelon'in durum bilgisi geçersiz: kayıt alanı %1 "
                                   "adresinde, TOM listesinin başladığı yerde (%2) başlıyor; "
                                   "TOM listesine yer yok.\nVardelon'e hiçbir TOM öğretilmedi. "
                                   "Vardelon'i kontrol edip tekrar deneyiniz.")
                        .arg(status.recordAreaStart)
                        .arg(ProbeMemoryMap::of(status.kind).tomListBase),
                    FailureCaption, PromptIcon::Error);
    return TomListTeachingOutcome::NoCapacity;
}

void TomListTeaching::teach(ProbeExchange& link, const QList<TaughtTom>& toms,
                            PendingLogEntry& entry, TomListTeachingResult& result) {
    const int count = qMin(result.capacity, int(toms.size()));
    for (int i = count; i < toms.size(); ++i)
        result.leftOut.append(toms[i].upperTomId());
    const bool entriesWritten = writeEntries(link, toms, count, result);
    entry.fields().ADET = result.written;
    if (!entriesWritten) {
        tellWriteFailure();
        entry.write(false);
        result.outcome = TomListTeachingOutcome::EntryFailed;
        return;
    }
    if (WriteTomListLength(link, count) != 1) {
        result.listEnd.reset();
        tellWriteFailure();
        entry.write(false);
        result.outcome = TomListTeachingOutcome::LengthFailed;
        return;
    }
    result.listEnd = ProbeMemoryMap::of(link.kind()).tomListEntryAddress(count);
    tellSuccess(result.leftOut.isEmpty());
    entry.write(true);
    result.outcome = TomListTeachingOutcome::Taught;
}

bool TomListTeaching::writeEntries(ProbeExchange& link, const QList<TaughtTom>& toms, int count,
                                   TomListTeachingResult& result) {
    const int rows = int(toms.size());
    for (int i = 0; i < count; ++i) {
        if (definitionSent_)
            definitionSent_(toms[i]);
        if (WriteTomListEntry(link, i, toms[i].value) != 1)
            return false;
        result.written = i + 1;
        prompt_.progress(QStringLiteral("%1 / %2").arg(i + 1).arg(rows), (i + 1) * 100 / rows);
    }
    return true;
}

void TomListTeaching::tellWriteFailure() const {
    prompt_.message(QStringLiteral("Vardelon'e TOM Öğretme işlemi tamamlanamadı!\nİşlemi "
                                   "başarıyla bitirmediğiniz takdirde, Vardelon bazı "
                                   "TOM'larınızı tanımayabilir.\nGerekli Kontrolleri yapıp "
                                   "tekrar deneyiniz..."),
                    FailureCaption, PromptIcon::Warning);
}

void TomListTeaching::tellSuccess(bool everyTom) const {
    const QString text =
        everyTom ? QStringLiteral("Vardelon'e TOM Öğretme işlemi başarıyla tamamlandı.Vardelon'i "
                                  "kullanmaya başlayabilirsiniz.\n")
                 : QStringLiteral("Vardelon'e TOM Öğretme işlemi başarıyla tamamlandı.Ancak "
                                  "Kayıtlı TOM sayısınız Vardelon'in kapasitesinden fazla olduğu "
                                  "için, Vardelon bazı ,TOM'ları tanımayacaktır.\nDaha fazla bilgi "
                                  "için satıcınızla görüşünüz.");
    prompt_.message(text, QStringLiteral("Öğretme"), PromptIcon::Information);
}
