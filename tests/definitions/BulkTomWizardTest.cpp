/*
 * Drives the wizard that reads TOMs touched with the probe and gives them to definitions. Next
 * prepares the probe, then reads its buffer into a numbered list; give, takeBack and clearId then
 * work on the definition selected in target(). Results are checked in four places: the entry
 * texts, the TOMIDs as committed, the operation log and what the prompt showed. Prompt answers
 * have to be set with reply() before the call that asks. The wizard shares the main connection
 * with table(), so its commits also carry changes made there by others.
 */
#include "DefinitionsFixture.h"

#include "core/AppError.h"
#include "definitions/BulkTomWizard.h"
#include "device/ProbeOperations.h"
#include "device/UsbState.h"
#include "logs/OperationLog.h"

#include <functional>
#include <memory>

namespace {

// Asked before a TOMID that was there before the wizard opened is lost; TOMs given in the same run
// go without it.
const QString OverwriteQuestion =
    QStringLiteral("Daha önce tanımlanmış olam ID geri dönülemez olarak silinecek . Emin misiniz?");
// Shown in lists and stored as twelve hexadecimal digits, 0000C0000001 for the first. The values
// are above the signed 32-bit range, so log fields are cast to quint32 before they are compared.
constexpr quint32 First = 0xC0000001;
constexpr quint32 Second = 0xC0000002;
constexpr quint32 Third = 0xC0000003;

} // namespace

// Fixture for the tests that begin on the selection page. Those about the pages before it, or
// about start() alone, build a wizard of their own instead.
class BulkTomWizardTest : public DefinitionsTest {
protected:
    // The wizard on its selection page with `touched` read from the probe: the
    // probe prepared, the TOMs touched, read.
    void readTouched(const QList<quint32>& touched) {
        startUsb({0xDEADBEEF}); // left from an earlier round: the preparation drops it
        wizard = std::make_unique<BulkTomWizard>(table(), target(), prompt, link());
        wizard->start();
        // The first next() empties the probe, so the touching has to come after it and before the
        // second next(), which reads.
        ASSERT_TRUE(wizard->next());
        touch(touched);
        ASSERT_TRUE(wizard->next());
    }
    void expectTexts(const QStringList& texts) const { EXPECT_EQ(wizard->entryTexts(), texts); }
    // Counts by the recorded default answers, because prompt.shown also receives plain messages
    // that ask nothing.
    int questionsAsked() const { return prompt.defaults.size(); }

    std::unique_ptr<BulkTomWizard> wizard;
};

// Walks forward to the selection page and back again. The pending action is what the coming next()
// will do, so it has to return to its earlier value when the operator goes back.
TEST_F(BulkTomWizardTest, StepsPagesAndTheirPendingActions) {
    using Action = BulkTomWizard::PendingAction;
    startUsb({});
    BulkTomWizard w(table(), target(), prompt, link());
    w.start();
    struct State {
        int step;
        Action pending;
        bool next;
        bool back;
    };
    // Step and page must carry the same number, so one expected value serves both.
    const auto expectState = [&w](const char* where, State s) {
        SCOPED_TRACE(where);
        EXPECT_EQ(w.step(), s.step);
        EXPECT_EQ(w.page(), s.step);
        EXPECT_EQ(w.pendingAction(), s.pending);
        EXPECT_EQ(w.nextEnabled(), s.next);
        EXPECT_EQ(w.backEnabled(), s.back);
    };
    expectState("shown", {0, Action::PrepareProbe, true, false});
    ASSERT_TRUE(w.next());
    expectState("prepared", {1, Action::ReadToms, true, true});
    ASSERT_TRUE(w.next());
    expectState("read", {2, Action::None, false, true});
    EXPECT_FALSE(w.next()) << "nothing after the selection page";
    // One step back makes the reading pending again, not the preparation; this is what allows a
    // second read of the same buffer.
    w.back();
    expectState("back on the reading page", {1, Action::ReadToms, true, true});
    w.back();
    expectState("back on the welcome page", {0, Action::PrepareProbe, true, false});
}

TEST_F(BulkTomWizardTest, ReadsTheTouchedTomsInTouchingOrderAndRereadsAfterGoingBack) {
    readTouched({First, Second, Third});
    expectTexts({"1-) 0000C0000001", "2-) 0000C0000002", "3-) 0000C0000003"});

    // Going back one page does not prepare the probe again, so the three TOMs stay in its buffer.
    // The new touch becomes the fourth, and the second read replaces the list with all four.
    wizard->back();
    touch({UndefinedTom});
    ASSERT_TRUE(wizard->next());
    expectTexts({"1-) 0000C0000001", "2-) 0000C0000002", "3-) 0000C0000003", "4-) 0000DEAD0001"});
    EXPECT_EQ(wizard->step(), 2);
}

TEST_F(BulkTomWizardTest, AnEmptyBufferGivesAnEmptyListOnTheSelectionPage) {
    readTouched({});
    EXPECT_TRUE(wizard->entries().isEmpty());
    EXPECT_EQ(wizard->step(), 2);
    // Index -1 stands for no entry chosen and is answered with an outcome, not an exception.
    EXPECT_EQ(wizard->give(-1), BulkTomOutcome::NoEntry);
}

// A pointer below the buffer, past its last slot or between two slots cannot
// be the probe's: nothing is read, the operator is told, the page stays.
TEST_F(BulkTomWizardTest, AnImplausibleTouchedPointerReadsNothing) {
    startUsb({First, Second});
    BulkTomWizard w(table(), target(), prompt, link());
    w.start();
    ASSERT_TRUE(w.next());
    // One wizard serves all four values: a refused read leaves it on step 1 with the reading still
    // pending, so the next pointer can be tried without a new preparation.
    for (int pointer : {91, 95, 254, 255}) {
        SCOPED_TRACE(pointer);
        setTouchedPointer(quint8(pointer));
        // Cleared so that the count below covers this pointer's message alone.
        prompt.shown.clear();
        EXPECT_FALSE(w.next());
        EXPECT_EQ(w.step(), 1);
        EXPECT_EQ(w.pendingAction(), BulkTomWizard::PendingAction::ReadToms);
        EXPECT_TRUE(w.entries().isEmpty());
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Tom Tanıtma Sihirbazı"));
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
        EXPECT_TRUE(prompt.shown[0].text.startsWith(
            QStringLiteral(
                "Vardelon'e dokundurulan TOM'lar okunamadı: dokunulan TOM göstergesi (%1)")
                .arg(pointer)))
            << prompt.shown[0].text.toStdString();
    }
    // The last slot's end (253) is a full buffer, read to its end.
    setTouchedPointer(253);
    EXPECT_TRUE(w.next());
    // Nothing was touched after the preparation, yet 40 entries come out: the pointer alone
    // decides how many slots are read.
    EXPECT_EQ(w.entries().size(), 40);
}

TEST_F(BulkTomWizardTest, NextDoesNothingWithoutAProbe) {
    startUsb({});
    BulkTomWizard w(table(), target(), prompt, link());
    w.start();
    // The probe is gone for this one call. The step and its pending action must survive the
    // failure so that the same Next can be tried again.
    UsbConnected = false;
    EXPECT_FALSE(w.next());
    UsbConnected = true;
    EXPECT_EQ(w.step(), 0);
    EXPECT_EQ(w.pendingAction(), BulkTomWizard::PendingAction::PrepareProbe);
    EXPECT_EQ(prompt.shown.last().caption, QStringLiteral("Haberleşme Hatası"));
}

TEST_F(BulkTomWizardTest, StartCommitsWhatTheMainConnectionHolds) {
    startUsb({});
    // Written on the main connection but not committed, so the check on the next line still sees
    // no TOMID. start() then commits it, and from there it can no longer be rolled back.
    table().setTomId(2, 9, QStringLiteral("0000C0000009"));
    EXPECT_EQ(committedTomId(2, 9), QString());
    BulkTomWizard(table(), target(), prompt, link()).start();
    EXPECT_EQ(committedTomId(2, 9), QStringLiteral("0000C0000009"));
}

TEST_F(BulkTomWizardTest, GivingAndGivingAgainToOneDefinition) {
    readTouched({First, Second, Third});
    target().select(2, 9);
    // Entries are counted from 0 here and from 1 in the list: give(1) hands over "2-)". The
    // definition's name then takes the place of the TOMID in that line.
    EXPECT_EQ(wizard->give(1), BulkTomOutcome::Given);
    expectTexts({"1-) 0000C0000001", "2-) Arka Kapı", "3-) 0000C0000003"});
    EXPECT_EQ(committedTomId(2, 9), QStringLiteral("0000C0000002"));

    // Its old TOM is entry 2's: no question, entry 2 shows its TOMID again.
    EXPECT_EQ(wizard->give(2), BulkTomOutcome::Given);
    expectTexts({"1-) 0000C0000001", "2-) 0000C0000002", "3-) Arka Kapı"});
    EXPECT_EQ(committedTomId(2, 9), QStringLiteral("0000C0000003"));
    EXPECT_EQ(questionsAsked(), 0);

    // Two givings make two records, oldest first; the release of entry 2 during the second giving
    // is not logged. SAHA1 holds the TOM, SAHA2 the TIP and ADET the SICIL of the definition.
    const QList<OperationLogRecord> log = logEntries();
    ASSERT_EQ(log.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(log[i].ISLEM, BulkTomDefinitionCode);
        EXPECT_EQ(log[i].SONUC, 1);
        EXPECT_EQ(log[i].ADET, 9);
        EXPECT_EQ(log[i].SAHA2, 2);
        EXPECT_EQ(log[i].saatText(), QStringLiteral("Arka Kapı"));
    }
    EXPECT_EQ(quint32(log[0].SAHA1), Second);
    EXPECT_EQ(quint32(log[1].SAHA1), Third);
}

TEST_F(BulkTomWizardTest, ATomOfAnotherDefinitionMovesTheListThere) {
    readTouched({First, CheckpointTom});
    target().select(2, 9);
    // The TOM belongs to definition 7 of kind 2. Nothing is saved or logged; the operator is told
    // the owner, and the list is moved to it.
    EXPECT_EQ(wizard->give(1), BulkTomOutcome::Taken);
    expectLastMessage(QStringLiteral("Bu TOM,\n'Kapı' isminde ve Türü: 'Kontrol Noktası' olarak "
                                     "kayıtlı"),
                      QStringLiteral("TOM Arama"), PromptIcon::Information);
    EXPECT_EQ(target().shown, (QList<QPair<int, int>>{{2, 7}}));
    expectTexts({"1-) 0000C0000001", "2-) 0000A1000002"});
    EXPECT_TRUE(logEntries().isEmpty());
}

// A TOMID given before the wizard opened is lost for good by ">>" and by "<<":
// both ask first.
TEST_F(BulkTomWizardTest, ATomGivenBeforeTheWizardIsOverwrittenOrTakenBackOnlyOnYes) {
    readTouched({First});
    target().select(1, 1); // carries GuardTom from before
    struct Case {
        const char* name;
        std::function<BulkTomOutcome(BulkTomWizard&)> run;
    };
    // Both ways of losing the old TOMID go through the same checks, so they must ask the same
    // question with the same default.
    const Case cases[] = {
        {">>", [](BulkTomWizard& w) { return w.give(0); }},
        {"<<", [](BulkTomWizard& w) { return w.takeBack(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompt.reply(PromptAnswer::No);
        EXPECT_EQ(c.run(*wizard), BulkTomOutcome::Declined);
        EXPECT_EQ(prompt.shown.last().text, OverwriteQuestion);
        EXPECT_EQ(prompt.shown.last().caption, QStringLiteral("TOM Arama"));
        EXPECT_EQ(prompt.shown.last().icon, PromptIcon::Warning);
        // No is the default, and declining leaves both the stored TOMID and the log untouched.
        EXPECT_EQ(prompt.defaults.last(), PromptAnswer::No);
        EXPECT_EQ(committedTomId(1, 1), QStringLiteral("0000A1000001"));
    }
    EXPECT_TRUE(logEntries().isEmpty());

    prompt.reply(PromptAnswer::Yes);
    EXPECT_EQ(wizard->takeBack(), BulkTomOutcome::TakenBack);
    EXPECT_EQ(committedTomId(1, 1), QString());
    QList<OperationLogRecord> log = logEntries();
    ASSERT_EQ(log.size(), 1);
    // The clearing is logged with the TOM that was lost, because it was given before this run.
    // Taking back a TOM of the same run leaves no record.
    EXPECT_EQ(log[0].ISLEM, TomClearingCode);
    EXPECT_EQ(log[0].SONUC, 1);
    EXPECT_EQ(quint32(log[0].SAHA1), GuardTom);
    EXPECT_EQ(log[0].ADET, 1);
    EXPECT_EQ(log[0].saatText(), QStringLiteral("Ali Bekçi"));

    // Now without a TOM: ">>" asks nothing.
    const int asked = questionsAsked();
    EXPECT_EQ(wizard->give(0), BulkTomOutcome::Given);
    EXPECT_EQ(questionsAsked(), asked);
    expectTexts({"1-) Ali Bekçi"});
}

TEST_F(BulkTomWizardTest, TakingBackATomOfThisRunAsksAndLogsNothing) {
    readTouched({First, Second});
    target().select(2, 9);
    ASSERT_EQ(wizard->give(1), BulkTomOutcome::Given);
    // The entry still holds this TOM, so nothing is lost for good: no question, no record, and the
    // entry shows its TOMID again.
    EXPECT_EQ(wizard->takeBack(), BulkTomOutcome::TakenBack);
    expectTexts({"1-) 0000C0000001", "2-) 0000C0000002"});
    EXPECT_EQ(committedTomId(2, 9), QString());
    EXPECT_EQ(questionsAsked(), 0);
    EXPECT_EQ(logEntries().size(), 1) << "only the giving";

    // Without a TOM: saved unchanged and committed, with whatever the
    // connection held.
    table().setTomId(2, 5, QStringLiteral("0000C0000077"));
    // Definition 9 has nothing to take back, but the commit still happens and makes the pending
    // TOMID of definition 5 permanent.
    EXPECT_EQ(wizard->takeBack(), BulkTomOutcome::TakenBack);
    EXPECT_EQ(committedTomId(2, 9), QString());
    EXPECT_EQ(committedTomId(2, 5), QStringLiteral("0000C0000077"));
    EXPECT_EQ(logEntries().size(), 1);
}

TEST_F(BulkTomWizardTest, IdSilAsksOnceThenTakesBack) {
    readTouched({First});
    target().select(1, 1);
    prompt.reply(PromptAnswer::No);
    EXPECT_EQ(wizard->clearId(), BulkTomOutcome::Declined);
    EXPECT_EQ(prompt.shown.last().text,
              QStringLiteral("Bu kaydın ID bilgisini silmek istediğinizden emin misiniz?"));
    EXPECT_EQ(prompt.shown.last().caption, QStringLiteral("ID Sil"));
    EXPECT_EQ(committedTomId(1, 1), QStringLiteral("0000A1000001"));

    prompt.reply(PromptAnswer::Yes);
    EXPECT_EQ(wizard->clearId(), BulkTomOutcome::TakenBack);
    // Two in all: the one declined above and the one accepted here.
    EXPECT_EQ(questionsAsked(), 2) << "no overwrite question after ID Sil's own";
    EXPECT_EQ(committedTomId(1, 1), QString());
    const QList<OperationLogRecord> log = logEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].ISLEM, TomClearingCode);
}

TEST_F(BulkTomWizardTest, AFailingSaveIsLoggedAsAFailureAndChangesNoText) {
    readTouched({First});
    refuseDefinitionChanges();
    target().select(2, 9);
    // The error reaches the caller, but the failure must be in the log by then, with SONUC 2 where
    // a success has 1. The entry keeps its TOMID, since its text may change only after a save that
    // worked.
    EXPECT_THROW(wizard->give(0), AppError);
    expectTexts({"1-) 0000C0000001"});
    const QList<OperationLogRecord> log = logEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].ISLEM, BulkTomDefinitionCode);
    EXPECT_EQ(log[0].SONUC, 2);
    EXPECT_EQ(quint32(log[0].SAHA1), First);
}

TEST_F(BulkTomWizardTest, PairingNeedsASavedDefinition) {
    readTouched({First});
    target().clearSelection();
    EXPECT_EQ(wizard->give(0), BulkTomOutcome::NoDefinition);
    EXPECT_EQ(wizard->takeBack(), BulkTomOutcome::NoDefinition);
    target().select(2, 9);
    // A selected definition that is not saved yet counts as none. The row count below shows that
    // pairing does not save it on the side.
    target().unsaved = true;
    EXPECT_EQ(wizard->give(0), BulkTomOutcome::NoDefinition);
    EXPECT_EQ(prompt.shown.last().icon, PromptIcon::Warning);
    EXPECT_EQ(table().rowCount(), 7);
    expectTexts({"1-) 0000C0000001"});
}
