/*
 * Runs the operator's three steps on a definition's TOM, which are capturing, finding and
 * clearing, from the touch on the simulated probe to the committed row and the operation log. A
 * test selects a row in the target, queues the operator's answers in the prompt and then runs a
 * step. It checks the outcome, the messages shown, the stored TOMID and the log entry. Answers
 * must be queued before the step runs, because the step takes them as it asks.
 */
#include "DefinitionsFixture.h"

#include "core/AppError.h"
#include "definitions/TomIdSteps.h"
#include "device/UsbState.h"
#include "logs/OperationLog.h"

#include <QJsonArray>
#include <functional>

namespace {

const QString CaptureCaption = QStringLiteral("TOM Tanıtımı");
const QString CaptureRequest =
    QStringLiteral("Tanıtmak İstediğiniz TOM'u Vardelon'e Okutup,\n'Tamam'a tıklayınız\n");
const QString FindCaption = QStringLiteral("TOM Arama");

} // namespace

class TomIdStepsTest : public DefinitionsTest {
protected:
    // A new object each time, so whatever carries over between two steps lies in the table, the
    // target, the prompt and the probe.
    TomIdSteps steps() { return TomIdSteps(table(), target(), prompt, link()); }
    // The operator touches `tom`, then confirms what the probe read.
    TomIdOutcome captureTouched(quint32 tom) {
        startUsb({tom});
        // Ok answers the request to touch the TOM, and Yes accepts the ID that was read.
        prompt.reply(PromptAnswer::Ok);
        prompt.reply(PromptAnswer::Yes);
        return steps().capture();
    }
    // The number comes before the kind here, the reverse of the order in select and find. In the
    // entry, ADET holds the number, SAHA2 the kind and SAHA1 the TOM; `result` is 1 for success
    // and 2 for failure.
    void expectEntry(const OperationLogRecord& entry, qint32 code, qint32 result, quint32 tom,
                     int sicil, int tip, const QString& name) {
        EXPECT_EQ(entry.ISLEM, code);
        EXPECT_EQ(entry.SONUC, result);
        // A TOM such as 0xC0000009 has its highest bit set and would be negative as a signed
        // 32-bit number, so both sides are compared unsigned.
        EXPECT_EQ(quint32(entry.SAHA1), tom);
        EXPECT_EQ(entry.ADET, sicil);
        EXPECT_EQ(entry.SAHA2, tip);
        EXPECT_EQ(entry.saatText(), name);
    }
};

TEST_F(TomIdStepsTest, CaptureGivesTheTouchedTomAndLogsIt) {
    // Checkpoint 9 starts without a TOM, so this capture fills an empty TOMID.
    target().select(2, 9);
    EXPECT_EQ(captureTouched(0xC0000009), TomIdOutcome::Saved);

    // The request, the confirmation and the closing message.
    ASSERT_EQ(prompt.shown.size(), 3);
    EXPECT_EQ(prompt.shown[0].text, CaptureRequest);
    EXPECT_EQ(prompt.shown[0].caption, CaptureCaption);
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
    // The TOM is shown as it is stored, in twelve upper-case hex digits: 0xC0000009 becomes
    // 0000C0000009.
    EXPECT_EQ(prompt.shown[1].text,
              QStringLiteral("ID:\t0000C0000009\n\n İşlemi Onaylıyor musunuz?"));
    EXPECT_EQ(prompt.shown[1].caption, CaptureCaption);
    // The preselected answer is No, so the TOM is saved only when the operator chooses Yes.
    EXPECT_EQ(prompt.defaults[1], PromptAnswer::No);
    expectLastMessage(QStringLiteral("TOM Tanıtma işlemi başarıyla tamamlandı..."), CaptureCaption,
                      PromptIcon::Information);

    EXPECT_EQ(committedTomId(2, 9), QStringLiteral("0000C0000009"));
    EXPECT_EQ(table().tomCount(), 6) << "one more definition carries a TOM";
    const QList<OperationLogRecord> log = logEntries();
    ASSERT_EQ(log.size(), 1);
    expectEntry(log[0], TomDefinitionCode, 1, 0xC0000009, 9, 2, QStringLiteral("Arka Kapı"));
    // The step must give the USB link back when it ends.
    EXPECT_FALSE(UsbBusy);
}

TEST_F(TomIdStepsTest, CapturingTheDefinitionsOwnTomAgainSucceeds) {
    // The TOM already has an owner, but that owner is the selected definition itself. It must not
    // count as taken, and the save is logged like any other.
    target().select(1, 1);
    EXPECT_EQ(captureTouched(GuardTom), TomIdOutcome::Saved);
    EXPECT_EQ(committedTomId(1, 1), QStringLiteral("0000A1000001"));
    const QList<OperationLogRecord> log = logEntries();
    ASSERT_EQ(log.size(), 1);
    expectEntry(log[0], TomDefinitionCode, 1, GuardTom, 1, 1, QStringLiteral("Ali Bekçi"));
}

// A TOM carried by another definition is taken, also when only the kinds
// differ: guard 5's TOM is not checkpoint 5's to take.
TEST_F(TomIdStepsTest, ATomOfAnotherDefinitionChangesNothing) {
    struct Case {
        const char* name;
        int tip;
        int sicil;
        quint32 tom;
        const char* owner;
    };
    // The first TOM belongs to checkpoint 7. The second belongs to guard 5 and is tried on
    // checkpoint 5: a check that compared only the numbers would see 5 and 5 and let it through.
    const Case cases[] = {
        {"the checkpoint's TOM for the guard", 1, 1, CheckpointTom,
         "Kayıt Yapılamaz !...\nBu TOM, 'Kapı' isminde ve Türü: 'Kontrol Noktası' olarak kayıtlı"},
        {"same number, another kind", 2, 5, SharedSicilTom,
         "Kayıt Yapılamaz !...\nBu TOM, 'Beş Bekçi' isminde ve Türü: 'Güvenlik Görevlisi' olarak "
         "kayıtlı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = committedTomId(c.tip, c.sicil);
        // The log keeps growing over the cases, so each one counts from where it began.
        const int logged = logEntries().size();
        target().select(c.tip, c.sicil);
        EXPECT_EQ(captureTouched(c.tom), TomIdOutcome::Taken);
        expectLastMessage(QString::fromUtf8(c.owner), CaptureCaption, PromptIcon::Warning);
        EXPECT_EQ(table().find(c.tip, c.sicil)->tomId, before);
        const QList<OperationLogRecord> log = logEntries();
        ASSERT_EQ(log.size(), logged + 1);
        // The entry names the TOM that was refused, but neither the selected definition nor the
        // owner: number and kind are 0 and the name is empty.
        expectEntry(log.last(), TomDefinitionCode, 2, c.tom, 0, 0, QString());
    }
}

TEST_F(TomIdStepsTest, TheOperatorsNoEndsTheStepsWithoutAnEntry) {
    startUsb({0xC0000009});
    target().select(2, 9);
    struct Case {
        const char* name;
        QList<PromptAnswer> replies;
        // Holds a pointer to a member function, which std::function calls on the object passed as
        // its argument.
        std::function<TomIdOutcome(TomIdSteps&)> run;
        TomIdOutcome outcome;
    };
    // The answers stop at the refusal. A cancelled touch needs one answer, a declined TOM needs Ok
    // first, and clearing asks a single question.
    const Case cases[] = {
        {"capture: cancel the touch",
         {PromptAnswer::Cancel},
         &TomIdSteps::capture,
         TomIdOutcome::Cancelled},
        {"capture: decline the TOM",
         {PromptAnswer::Ok, PromptAnswer::No},
         &TomIdSteps::capture,
         TomIdOutcome::Declined},
        {"find: cancel the touch",
         {PromptAnswer::Cancel},
         &TomIdSteps::find,
         TomIdOutcome::Cancelled},
        {"find: decline the TOM",
         {PromptAnswer::Ok, PromptAnswer::No},
         &TomIdSteps::find,
         TomIdOutcome::Declined},
        {"clearing: decline", {PromptAnswer::No}, &TomIdSteps::clear, TomIdOutcome::Declined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (PromptAnswer answer : c.replies)
            prompt.reply(answer);
        // The function takes a non-const reference, which cannot bind to the temporary that
        // steps() returns, so the object needs a name.
        TomIdSteps run = steps();
        EXPECT_EQ(c.run(run), c.outcome);
    }
    // One probe and one selection serve all the cases, so these checks cover them together: no
    // entry, no TOM stored, and no move to another definition.
    EXPECT_TRUE(logEntries().isEmpty());
    EXPECT_TRUE(table().find(2, 9)->tomId.isEmpty());
    EXPECT_TRUE(target().shown.isEmpty());
}

// No step gives a TOM to, or takes one from, a row that is not saved: neither
// an empty grid nor the new row the operator is typing.
TEST_F(TomIdStepsTest, StepsRefuseARowThatIsNotSaved) {
    startUsb({0xC0000009});
    struct Case {
        const char* name;
        bool selected;
        bool unsaved;
        std::function<TomIdOutcome(TomIdSteps&)> run;
        const char* caption;
        const char* message;
    };
    const char* noRow = "Seçili bir tanım yok.\nÖnce listeden bir tanım seçiniz.";
    const char* newRow = "Yeni tanım henüz kaydedilmedi.\nÖnce tanımı kaydedip işlemi tekrar "
                         "deneyiniz.";
    // On a new row a definition is selected as well, so the refusal there must come from the
    // unsaved flag and not from a missing selection.
    const Case cases[] = {
        {"capture without a row", false, false, &TomIdSteps::capture, "TOM Tanıtımı", noRow},
        {"capture on a new row", true, true, &TomIdSteps::capture, "TOM Tanıtımı", newRow},
        {"clearing without a row", false, false, &TomIdSteps::clear, "ID Sil", noRow},
        {"clearing on a new row", true, true, &TomIdSteps::clear, "ID Sil", newRow},
        {"find from a new row", true, true, &TomIdSteps::find, "TOM Arama", newRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.selected)
            target().select(2, 9);
        else
            target().clearSelection();
        target().unsaved = c.unsaved;
        // Messages pile up in the prompt, and the count below is meant for this case alone.
        prompt.shown.clear();
        TomIdSteps run = steps();
        EXPECT_EQ(c.run(run), TomIdOutcome::NoDefinition);
        // No answers are queued, and the warning must be the only thing shown.
        ASSERT_EQ(prompt.shown.size(), 1) << "refused before anything is asked";
        expectLastMessage(QString::fromUtf8(c.message), QString::fromUtf8(c.caption),
                          PromptIcon::Warning);
    }
    EXPECT_EQ(table().rowCount(), 7);
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(TomIdStepsTest, AFailingSaveIsLoggedAsAFailureAndStillRaised) {
    // From here on the server rejects each UPDATE of TANIMLAR, so the steps get as far as saving
    // and fail there.
    refuseDefinitionChanges();
    struct Case {
        const char* name;
        QList<PromptAnswer> replies;
        std::function<TomIdOutcome(TomIdSteps&)> run;
        qint32 code;
        quint32 tom;
    };
    // Capture logs the TOM it tried to give, clearing the one it tried to take away. The second
    // case expects GuardTom, so it also shows that the failed capture left nothing behind in the
    // row.
    const Case cases[] = {
        {"capture",
         {PromptAnswer::Ok, PromptAnswer::Yes},
         &TomIdSteps::capture,
         TomDefinitionCode,
         0xC0000009},
        {"clearing", {PromptAnswer::Yes}, &TomIdSteps::clear, TomClearingCode, GuardTom},
    };
    startUsb({0xC0000009});
    target().select(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (PromptAnswer answer : c.replies)
            prompt.reply(answer);
        TomIdSteps run = steps();
        try {
            c.run(run);
            ADD_FAILURE() << "the save's error must reach the caller";
        } catch (const AppError& error) {
            // The name of the server's exception must survive in the message, so that the caller
            // can see the real cause.
            EXPECT_TRUE(error.message().contains(QStringLiteral("TANIM_KILITLI")))
                << error.message().toStdString();
        }
        const QList<OperationLogRecord> log = logEntries();
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.last().ISLEM, c.code);
        // The failure is logged although the save itself came to nothing.
        EXPECT_EQ(log.last().SONUC, 2);
        EXPECT_EQ(quint32(log.last().SAHA1), c.tom);
    }
    EXPECT_EQ(logEntries().size(), 2);
    // Read through another connection: guard 1 still has its TOM after both failures.
    EXPECT_EQ(committedTomId(1, 1), QStringLiteral("0000A1000001"));
}

TEST_F(TomIdStepsTest, FindMovesToTheTomsDefinitionOrSaysItIsUnknown) {
    startUsb({VehicleTom});
    // The search starts on guard 1, so reaching vehicle 3 is a real move.
    target().select(1, 1);
    prompt.reply(PromptAnswer::Ok);
    prompt.reply(PromptAnswer::Yes);
    EXPECT_EQ(steps().find(), TomIdOutcome::Found);
    EXPECT_EQ(
        prompt.shown[0].text,
        QStringLiteral(
            "Vardelon'i, Bulmak İstediğiniz TOM'u Vardelon'e Okutup,\n'Tamam'a tıklayınız\n"));
    EXPECT_EQ(prompt.shown[1].caption, FindCaption);
    expectLastMessage(QStringLiteral("Bu TOM,\n'34 VR 01' isminde ve Türü: 'Araç' olarak kayıtlı"),
                      FindCaption, PromptIcon::Information);
    // Kind 4, number 3: the target was asked to move exactly once.
    EXPECT_EQ(target().shown, (QList<QPair<int, int>>{{4, 3}}));

    // The probe's buffer now holds two TOMs, the vehicle's and this one. The search must take the
    // one touched last, or it would find the vehicle again.
    touch({UndefinedTom});
    prompt.reply(PromptAnswer::Ok);
    prompt.reply(PromptAnswer::Yes);
    EXPECT_EQ(steps().find(), TomIdOutcome::NotFound);
    expectLastMessage(QStringLiteral("Bu TOM, hiçbir yerde kayıtlı değil"), FindCaption,
                      PromptIcon::Warning);
    EXPECT_EQ(target().shown.size(), 1) << "the grid stays where it was";

    const QList<OperationLogRecord> log = logEntries();
    ASSERT_EQ(log.size(), 2);
    // A hit logs the definition that was found, not the one selected at the start. A miss logs the
    // TOM with zeros and an empty name.
    expectEntry(log[0], TomSearchCode, 1, VehicleTom, 3, 4, QStringLiteral("34 VR 01"));
    expectEntry(log[1], TomSearchCode, 2, UndefinedTom, 0, 0, QString());
}

TEST_F(TomIdStepsTest, ClearingEmptiesTheTomIdAndLogsTheOldOne) {
    // Nothing has been touched: clearing works on the selected row and needs no TOM from the
    // probe.
    startUsb({});
    struct Case {
        const char* name;
        int tip;
        int sicil;
        quint32 tom;
        const char* ad;
        int tomsAfter;
    };
    // Five definitions carry a TOM at first. Clearing guard 1 leaves 4, and clearing checkpoint 9,
    // which has none, is still a success and leaves 4.
    const Case cases[] = {
        {"a guard with a TOM", 1, 1, GuardTom, "Ali Bekçi", 4},
        {"a checkpoint without a TOM: SAHA1 0", 2, 9, 0, "Arka Kapı", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target().select(c.tip, c.sicil);
        // Clearing asks one question only, as there is no touch to wait for.
        prompt.reply(PromptAnswer::Yes);
        EXPECT_EQ(steps().clear(), TomIdOutcome::Cleared);
        EXPECT_EQ(prompt.shown.last().text,
                  QStringLiteral("Bu kaydın ID bilgisini silmek istediğinizden emin misiniz?"));
        EXPECT_EQ(prompt.shown.last().caption, QStringLiteral("ID Sil"));
        EXPECT_EQ(prompt.shown.last().icon, PromptIcon::Information);
        EXPECT_EQ(committedTomId(c.tip, c.sicil), QString());
        EXPECT_EQ(table().tomCount(), c.tomsAfter);
        // The entry holds the TOM from before the clearing, so the step has to take it from the
        // row before emptying it. Without a TOM the entry holds 0.
        expectEntry(logEntries().last(), TomClearingCode, 1, c.tom, c.sicil, c.tip,
                    QString::fromUtf8(c.ad));
    }
}

TEST_F(TomIdStepsTest, NoProbeOrAnImplausibleOneLeavesNoEntry) {
    startUsb({0xC0000009});
    target().select(2, 9);
    // The simulator keeps running; only the flag says that no probe is connected.
    UsbConnected = false;
    EXPECT_EQ(steps().capture(), TomIdOutcome::ProbeMissing);
    EXPECT_TRUE(prompt.shown.last().text.contains(QStringLiteral("Vardelon")));
    // A warning is shown, but it is no question, so no default answer is recorded.
    EXPECT_EQ(prompt.defaults.size(), 0) << "nothing asked without a probe";
    // Set back before the probe is started again, since the flag is shared state outside the
    // fixture.
    UsbConnected = true;

    // A record ring starting at address 0 cannot be the probe's own.
    startUsb({0xC0000009}, QJsonObject{{"memory", QJsonArray{QJsonObject{{"area", "control"},
                                                                         {"address", 30},
                                                                         {"hex", "00000000"}}}}});
    // Only the touch is confirmed. Reading the probe fails after that, so the operator is never
    // asked to accept an ID.
    prompt.reply(PromptAnswer::Ok);
    EXPECT_EQ(steps().capture(), TomIdOutcome::ReadFailed);
    EXPECT_EQ(prompt.shown.last().caption, QStringLiteral("Haberleşme Hatası"));
    // Neither attempt got as far as a TOM, so there is nothing to log and checkpoint 9 stays
    // without one.
    EXPECT_TRUE(logEntries().isEmpty());
    EXPECT_TRUE(table().find(2, 9)->tomId.isEmpty());
}
