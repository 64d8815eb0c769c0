/*
 * Runs a wizard that prepares the probe, reads the TOMs touched with it and gives them one by one
 * to definitions. Showing a page arms the action belonging to it, and next() runs that action and
 * moves on only when it succeeds. Reading fills entries_, whose items give() then assigns to the
 * definition chosen in target_; takeBack() and clearId() both undo this through clearTomId().
 * Whether a TOM is found in entries_ decides if it belongs to this run or was given earlier, and
 * so what is asked and logged.
 */
#include "BulkTomWizard.h"

#include "DefinitionPrompts.h"
#include "DefinitionTable.h"
#include "DefinitionTarget.h"
#include "TomLogEntry.h"
#include "core/OperatorPrompt.h"
#include "device/ProbeOperations.h"
#include "device/ProbeSession.h"
#include "device/TomId.h"
#include "logs/OperationLog.h"

#include <optional>

namespace {

const QString SearchCaption = QStringLiteral("TOM Arama");
const QString WizardCaption = QStringLiteral("Tom Tanıtma Sihirbazı");

BulkTomWizard::PendingAction actionOfPage(int page) {
    switch (page) {
    case BulkTomWizard::WelcomePage:
        return BulkTomWizard::PendingAction::PrepareProbe;
    case BulkTomWizard::ReadingPage:
        return BulkTomWizard::PendingAction::ReadToms;
    default:
        return BulkTomWizard::PendingAction::None;
    }
}

} // namespace

BulkTomWizard::BulkTomWizard(DefinitionTable& table, DefinitionTarget& listTarget,
                             OperatorPrompt& prompt, ProbeExchange& link)
    : table_(table), target_(listTarget), prompt_(prompt), link_(link) {}

void BulkTomWizard::start() {
    table_.commit();
    showStep(0);
    backEnabled_ = false;
}

void BulkTomWizard::showStep(int step) {
    step_ = step;
    // Going back arms the page's action as well, so moving forward from WelcomePage again prepares
    // the probe anew.
    pending_ = actionOfPage(page());
}

bool BulkTomWizard::next() {
    // Comes before the pending action and applies to pages that have none, too.
    if (ProbeSession::probeMissing(link_, prompt_))
        return false;
    if (!runPending())
        return false;
    // Reached only after success; a failed action stays pending and the next call tries it again.
    pending_ = PendingAction::None;
    // EndMark closes StepPages, so looking one place ahead from a real page stays inside the
    // array.
    if (StepPages[std::size_t(step_) + 1] == EndMark)
        return false;
    showStep(step_ + 1);
    nextEnabled_ = StepPages[std::size_t(step_) + 1] != EndMark;
    backEnabled_ = true;
    return true;
}

void BulkTomWizard::back() {
    if (step_ == 0)
        return;
    showStep(step_ - 1);
    backEnabled_ = page() != WelcomePage;
    nextEnabled_ = true;
}

bool BulkTomWizard::runPending() {
    switch (pending_) {
    case PendingAction::PrepareProbe:
        return prepareProbe();
    case PendingAction::ReadToms:
        return readToms();
    case PendingAction::None:
        break;
    }
    return true;
}

bool BulkTomWizard::prepareProbe() {
    ProbeSession session(link_);
    if (!session.begin(prompt_))
        return false;
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link_, prompt_);
    // The pointer is reset only after a good status, and a result of zero or less counts as
    // failure.
    return status.ok() && ResetTouchedTomPointer(link_) > 0;
}

bool BulkTomWizard::readToms() {
    // Emptied before anything can fail, so a failed attempt does not leave the TOMs of an earlier
    // reading.
    entries_.clear();
    ProbeSession session(link_);
    if (!session.begin(prompt_))
        return false;
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link_, prompt_);
    if (!status.ok())
        return false;
    const QString problem = status.value.touchedTomPointerProblem();
    if (!problem.isEmpty()) {
        prompt_.message(QStringLiteral("Vardelon'e dokundurulan TOM'lar okunamadı: %1.\n"
                                       "'Geri' ile başa dönüp Vardelon'i yeniden hazırlayınız.")
                            .arg(problem),
                        WizardCaption, PromptIcon::Error);
        return false;
    }
    const ProbeResult<QList<quint32>> toms = ReadTouchedTomSlots(link_, status.value);
    // Whatever the result carries is listed even when ok() is false; next() then stays on the
    // page, and another attempt starts from an empty list.
    for (quint32 tom : toms.value)
        entries_.append(TouchedTomEntry{FormatTomId(tom), false, QString()});
    return toms.ok();
}

int BulkTomWizard::addEntry(const QString& tomId) {
    entries_.append(TouchedTomEntry{tomId, false, QString()});
    // The zero-based index that give() expects; the numbers in entryTexts() are one higher.
    return int(entries_.size()) - 1;
}

QStringList BulkTomWizard::entryTexts() const {
    QStringList texts;
    for (int i = 0; i < entries_.size(); ++i)
        texts.append(entries_[i].text(i + 1));
    return texts;
}

int BulkTomWizard::entryOf(const QString& tomId) const {
    const QString key = tomId.trimmed().toUpper();
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_[i].tomId.toUpper() == key)
            return i;
    // For the callers -1 means that the TOM was not among those of this run.
    return -1;
}

bool BulkTomWizard::confirmOverwrite() const {
    return prompt_.ask(QStringLiteral("Daha önce tanımlanmış olam ID geri dönülemez olarak "
                                      "silinecek . Emin misiniz?"),
                       SearchCaption, PromptIcon::Warning, PromptButtons::YesNo,
                       PromptAnswer::No) == PromptAnswer::Yes;
}

BulkTomOutcome BulkTomWizard::give(int index) {
    if (index < 0 || index >= entries_.size())
        return BulkTomOutcome::NoEntry;
    const QString tomId = entries_[index].tomId;
    if (const std::optional<DefinitionRecord> owner = table_.ownerOfTomId(tomId)) {
        prompt_.message(DefinitionPrompts::ownerText(*owner), SearchCaption,
                        PromptIcon::Information);
        target_.showDefinition(owner->tip, owner->sicil);
        return BulkTomOutcome::Taken;
    }
    const std::optional<DefinitionRecord> current =
        DefinitionPrompts::savedDefinition(target_, prompt_, SearchCaption);
    if (!current)
        return BulkTomOutcome::NoDefinition;
    // A definition holding a TOM of this run changes it without a question, since that TOM stays
    // in the list and can be given again. One from elsewhere would be lost, so the operator
    // decides.
    const int earlier = current->hasTom() ? entryOf(current->tomId) : -1;
    if (current->hasTom() && earlier < 0 && !confirmOverwrite())
        return BulkTomOutcome::Declined;

    TomLogEntry entry(BulkTomDefinitionCode, tomId);
    entry.describe(*current);
    entry.save(target_, tomId);
    // The entries follow the save, so an exception from it leaves the list as it was. If the
    // definition held entry 2 and now gets entry 5, entry 2 is released here.
    if (earlier >= 0)
        entries_[earlier].takeBack();
    entries_[index].giveTo(current->ad);
    entry.write(true);
    return BulkTomOutcome::Given;
}

BulkTomOutcome BulkTomWizard::takeBack() {
    const std::optional<DefinitionRecord> current =
        DefinitionPrompts::savedDefinition(target_, prompt_, SearchCaption);
    if (!current)
        return BulkTomOutcome::NoDefinition;
    return clearTomId(*current, true);
}

BulkTomOutcome BulkTomWizard::clearId() {
    const std::optional<DefinitionRecord> current =
        DefinitionPrompts::savedDefinition(target_, prompt_, QStringLiteral("ID Sil"));
    if (!current)
        return BulkTomOutcome::NoDefinition;
    if (!DefinitionPrompts::confirmTomIdClearing(prompt_))
        return BulkTomOutcome::Declined;
    // The operator has just confirmed the clearing, so clearTomId is told not to ask a second
    // time.
    return clearTomId(*current, false);
}

BulkTomOutcome BulkTomWizard::clearTomId(const DefinitionRecord& current, bool askForEarlierTom) {
    const int given = current.hasTom() ? entryOf(current.tomId) : -1;
    const bool earlierTom = current.hasTom() && given < 0;
    if (earlierTom && askForEarlierTom && !confirmOverwrite())
        return BulkTomOutcome::Declined;
    // Covers a TOM of this run and a definition without one. Neither is logged here, and only the
    // first has an entry to release.
    if (!earlierTom) {
        target_.saveTomId(QString());
        if (given >= 0)
            entries_[given].takeBack();
        return BulkTomOutcome::TakenBack;
    }
    // A TOMID from before the wizard is gone for good: the log keeps it.
    TomLogEntry entry(TomClearingCode, current.tomId);
    entry.describe(current);
    entry.save(target_, QString());
    entry.write(true);
    return BulkTomOutcome::TakenBack;
}
