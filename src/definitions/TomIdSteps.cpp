/*
 * Runs the operator's three TOM steps as chains of early returns, each exit giving its own
 * TomIdOutcome. Capture and find share readTouchedTom() and confirmed(): the TOM is read from the
 * probe first, then the operator confirms the TOMID that was read. Clearing never uses the probe
 * and takes the TOMID from the current definition. A log entry is begun once a TOMID is in hand,
 * and a declined step returns without writing it.
 */
#include "TomIdSteps.h"

#include "DefinitionPrompts.h"
#include "DefinitionTable.h"
#include "DefinitionTarget.h"
#include "TomLogEntry.h"
#include "core/OperatorPrompt.h"
#include "core/TipNames.h"
#include "device/ProbeOperations.h"
#include "device/ProbeSession.h"
#include "device/TomId.h"
#include "logs/OperationLog.h"

namespace {

const QString CaptureCaption = QStringLiteral("TOM Tanıtımı");
const QString FindCaption = QStringLiteral("TOM Arama");
const QString ClearCaption = QStringLiteral("ID Sil");

} // namespace

TomIdSteps::TomIdSteps(DefinitionTable& table, DefinitionTarget& target, OperatorPrompt& prompt,
                       ProbeExchange& link)
    : table_(table), target_(target), prompt_(prompt), link_(link) {}

std::optional<TomIdOutcome> TomIdSteps::readTouchedTom(const QString& request,
                                                       const QString& caption, QString& tomId) {
    // Tested before the request, so the operator is not asked to touch a TOM when there is no
    // probe to read it from. The probe can still be gone after the answer, which is why begin()
    // below may give the same outcome.
    if (ProbeSession::probeMissing(link_, prompt_))
        return TomIdOutcome::ProbeMissing;
    if (prompt_.ask(request, caption, PromptIcon::Information, PromptButtons::OkCancel,
                    PromptAnswer::Ok) != PromptAnswer::Ok)
        return TomIdOutcome::Cancelled;
    // The session is local to this method, so it is over before confirmed() waits for the
    // operator.
    ProbeSession session(link_);
    if (!session.begin(prompt_))
        return TomIdOutcome::ProbeMissing;
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link_, prompt_);
    if (!status.ok())
        return TomIdOutcome::ReadFailed;
    // The slot is looked up from the status just read, so the status must be read first and be ok.
    const ProbeResult<quint32> tom = ReadLastTouchedTomSlot(link_, status.value);
    if (!tom.ok())
        return TomIdOutcome::ReadFailed;
    tomId = FormatTomId(tom.value);
    // Set only after both reads succeeded: a step that is cancelled or fails earlier leaves the
    // TOMID of the previous reading in place.
    touchedTomId_ = tomId;
    return std::nullopt;
}

// Only an explicit Yes confirms; No is the default answer.
bool TomIdSteps::confirmed(const QString& tomId, const QString& caption) const {
    return prompt_.ask(QStringLiteral("ID:\t") + tomId +
                           QStringLiteral("\n\n İşlemi Onaylıyor musunuz?"),
                       caption, PromptIcon::Information, PromptButtons::YesNo,
                       PromptAnswer::No) == PromptAnswer::Yes;
}

TomIdOutcome TomIdSteps::capture() {
    const std::optional<DefinitionRecord> current =
        DefinitionPrompts::savedDefinition(target_, prompt_, CaptureCaption);
    if (!current)
        return TomIdOutcome::NoDefinition;
    QString tomId;
    const std::optional<TomIdOutcome> stop = readTouchedTom(
        QStringLiteral("Tanıtmak İstediğiniz TOM'u Vardelon'e Okutup,\n'Tamam'a tıklayınız\n"),
        CaptureCaption, tomId);
    if (stop)
        return *stop;
    TomLogEntry entry(TomDefinitionCode, tomId);
    if (!confirmed(tomId, CaptureCaption))
        return TomIdOutcome::Declined;

    const std::optional<DefinitionRecord> owner = table_.ownerOfTomId(tomId);
    // The definition's own TOM passes and is saved again. A TOM held by TIP 1, SICIL 5 is refused
    // for TIP 2, SICIL 5, although the SICIL is equal.
    if (owner && !owner->sameKey(*current)) {
        prompt_.message(QStringLiteral("Kayıt Yapılamaz !...\nBu TOM, '") + owner->ad +
                            QStringLiteral("' isminde ve Türü: '") + TipName(owner->tip) +
                            QStringLiteral("' olarak kayıtlı"),
                        CaptureCaption, PromptIcon::Warning);
        entry.write(false);
        return TomIdOutcome::Taken;
    }
    // A failing save throws out of capture(), so the success message and the entry's success below
    // are reached only once the TOMID is stored.
    entry.save(target_, tomId);
    prompt_.message(QStringLiteral("TOM Tanıtma işlemi başarıyla tamamlandı..."), CaptureCaption,
                    PromptIcon::Information);
    // The record is read again so that the entry describes the definition as it is after the save;
    // the copy from the start of the step stands in when the target has no record any more.
    entry.describe(target_.record().value_or(*current));
    entry.write(true);
    return TomIdOutcome::Saved;
}

TomIdOutcome TomIdSteps::find() {
    if (DefinitionPrompts::refuseUnsavedRow(target_, prompt_, FindCaption))
        return TomIdOutcome::NoDefinition;
    QString tomId;
    const std::optional<TomIdOutcome> stop = readTouchedTom(
        QStringLiteral(
            "Vardelon'i, Bulmak İstediğiniz TOM'u Vardelon'e Okutup,\n'Tamam'a tıklayınız\n"),
        FindCaption, tomId);
    if (stop)
        return *stop;
    TomLogEntry entry(TomSearchCode, tomId);
    if (!confirmed(tomId, FindCaption))
        return TomIdOutcome::Declined;

    const std::optional<DefinitionRecord> owner = table_.ownerOfTomId(tomId);
    if (!owner) {
        prompt_.message(QStringLiteral("Bu TOM, hiçbir yerde kayıtlı değil"), FindCaption,
                        PromptIcon::Warning);
        entry.write(false);
        return TomIdOutcome::NotFound;
    }
    prompt_.message(DefinitionPrompts::ownerText(*owner), FindCaption, PromptIcon::Information);
    target_.showDefinition(owner->tip, owner->sicil);
    entry.describe(*owner);
    entry.write(true);
    return TomIdOutcome::Found;
}

TomIdOutcome TomIdSteps::clear() {
    const std::optional<DefinitionRecord> current =
        DefinitionPrompts::savedDefinition(target_, prompt_, ClearCaption);
    if (!current)
        return TomIdOutcome::NoDefinition;
    if (!DefinitionPrompts::confirmTomIdClearing(prompt_))
        return TomIdOutcome::Declined;
    // The TOMID comes from the copy read before the save, because the save empties the stored one.
    TomLogEntry entry(TomClearingCode, current->tomId);
    // Described before the save, unlike in capture(), so that the entry of a failed clearing also
    // names its definition.
    entry.describe(*current);
    entry.save(target_, QString());
    entry.write(true);
    return TomIdOutcome::Cleared;
}
