// Reading and setting the probe's number: over both links against the probe
// simulator, and on a probe in memory for what must happen before, or instead
// of, an exchange.
#include "ProbeFixture.h"

#include "device/FakeProbe.h"
#include "device/ProbeOperations.h"
#include "device/UsbState.h"
#include "logs/OperationLog.h"
#include "operations/ProbeNumberReading.h"
#include "operations/ProbeNumberSetting.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString Caption = QStringLiteral("Vardelon No");

// Shared by the tests over the links and those in memory, so both expect the same wording with the
// number filled in.
QString question(int number) {
    return QStringLiteral("Vardelon'in Numarasını %1 olarak değiştirmek istediğinizden emin "
                          "misiniz ?")
        .arg(number);
}

// ISLEM, ADET and SONUC of each entry.
QList<QList<int>> figures(const QList<OperationLogRecord>& entries) {
    // Reduces each entry to three numbers, so one comparison checks the count, the order and the
    // content of the log.
    QList<QList<int>> all;
    for (const OperationLogRecord& entry : entries)
        all.append({entry.ISLEM, entry.ADET, entry.SONUC});
    return all;
}

class ProbeNumberTest : public ProbeOperationsTest,
                        public ::testing::WithParamInterface<ProbeKind> {};

// 4660 is 0x1234: a number that loses its high byte, or comes back with its
// bytes swapped, shows.
TEST_P(ProbeNumberTest, ANumberAboveTwoFiftyFiveIsSetAndReadBack) {
    // The probe starts at 42, so a 4660 read later can only come from the setting.
    ASSERT_TRUE(start(GetParam(), scenario({}, {{"probeNumber", 42}}))) << error();

    // The answer is queued first, because the question is asked inside run().
    prompt.reply(PromptAnswer::Yes);
    const ProbeNumberResult set = ProbeNumberSetting(prompt).run(link(), 4660);
    EXPECT_EQ(set.outcome, ProbeNumberOutcome::Done);
    EXPECT_EQ(set.number, 4660);
    // The question and then the result; the size is asserted because shown[0] is read next.
    ASSERT_EQ(prompt.shown.size(), 2);
    EXPECT_EQ(prompt.shown[0].text, question(4660));
    EXPECT_EQ(prompt.shown[0].caption, Caption);
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
    EXPECT_TRUE(prompt.shown[0].question);
    expectLastMessage(QStringLiteral("Vardelon No :4660 olarak ayarlandı."), Caption,
                      PromptIcon::Information);
    EXPECT_FALSE(UsbBusy);
    // Asks the probe directly, past both operations under test, and adds no entry to the log
    // checked at the end.
    EXPECT_EQ(ReadProbeStatus(link()).value.probeNumber, 4660) << "the status block agrees";

    ProbeNumberReading reading(prompt);
    // Stays empty if the callback is never called, so the comparison after the run also proves
    // that it was.
    std::optional<int> shownFirst;
    reading.setOnRead([&](int number) {
        shownFirst = number;
        // The setting left two messages. A third here would mean that the number was shown before
        // the callback ran.
        EXPECT_EQ(prompt.shown.size(), 2) << "the list moves before the number is shown";
    });
    const ProbeNumberResult read = reading.run(link());
    EXPECT_EQ(read.outcome, ProbeNumberOutcome::Done);
    EXPECT_EQ(read.number, 4660);
    EXPECT_EQ(shownFirst, 4660);
    expectLastMessage(QStringLiteral("Vardelon No :4660"), Caption, PromptIcon::Information);
    EXPECT_FALSE(UsbBusy);

    // The setting comes first and the reading second, both with ADET holding the number and SONUC
    // 1 for success.
    EXPECT_EQ(figures(logEntries()), (QList<QList<int>>{{ProbeNumberSettingCode, 4660, 1},
                                                        {ProbeNumberReadingCode, 4660, 1}}));
}

INSTANTIATE_TEST_SUITE_P(BothLinks, ProbeNumberTest,
                         ::testing::Values(ProbeKind::Serial, ProbeKind::Usb),
                         [](const ::testing::TestParamInfo<ProbeKind>& info) {
                             // Gives the two runs readable names in place of an index.
                             return info.param == ProbeKind::Serial ? "Serial" : "Usb";
                         });

// The probe in memory, USB, attached.
class ProbeNumberWithoutSimulatorTest : public OperationsTest {
protected:
    void SetUp() override {
        OperationsTest::SetUp();
        // UsbConnected is a global that the real link would set; with the probe in memory the test
        // has to set it.
        UsbConnected = true;
    }
    void TearDown() override {
        // Reset because the global outlives the test and would make a later one see an attached
        // probe.
        UsbConnected = false;
        OperationsTest::TearDown();
    }

    // GoogleTest builds a new fixture for each test, so the list of exchanges starts empty every
    // time.
    FakeProbe probe{ProbeKind::Usb};
};

// A row being typed, or a number VARDELON's SMALLINT cannot hold, would reach
// the probe as 0 or wrapped: refused before the probe is asked anything.
TEST_F(ProbeNumberWithoutSimulatorTest, NumbersThatAreNoSavedRowsAreRefusedBeforeAnyExchange) {
    // 32768 is the first value past a signed 16-bit range. 65543 keeps only 7 in its low 16 bits,
    // so a check made after narrowing would take it for a valid number. The message must quote the
    // number as it was given.
    const struct {
        std::optional<qint64> number;
        QString message;
    } cases[] = {
        {std::nullopt, QStringLiteral("Vardelon'e yalnızca kaydedilmiş bir Vardelon tanımının "
                                      "numarası verilebilir.\nÖnce tanımı kaydedip listeden "
                                      "seçiniz.")},
        {-1, QStringLiteral("Vardelon numarası 0 ile 32767 arasında olmalıdır (-1 yazıldı).")},
        {32768,
         QStringLiteral("Vardelon numarası 0 ile 32767 arasında olmalıdır (32768 yazıldı).")},
        {65536 + 7,
         QStringLiteral("Vardelon numarası 0 ile 32767 arasında olmalıdır (65543 yazıldı).")},
    };
    for (const auto& c : cases) {
        // Cleared so that the count of one below covers this case alone.
        prompt.shown.clear();
        const ProbeNumberResult result = ProbeNumberSetting(prompt).run(probe, c.number);
        // The number is read only when there is one, since the first case has none.
        const std::string name = c.number ? std::to_string(*c.number) : "no saved row";
        EXPECT_EQ(result.outcome, ProbeNumberOutcome::Refused) << name;
        ASSERT_EQ(prompt.shown.size(), 1) << name;
        // A warning and not a question: no answer is queued, as the refusal comes before the user
        // is asked.
        EXPECT_FALSE(prompt.shown[0].question) << name;
        expectLastMessage(c.message, Caption, PromptIcon::Warning);
    }
    // Checked after the loop, so it covers the four cases together.
    EXPECT_TRUE(probe.exchanges.isEmpty());
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(ProbeNumberWithoutSimulatorTest, TheEdgesOfTheRangeAreSet) {
    // Zero is a valid number and must not be treated like the missing one, which is refused.
    for (const int number : {0, 32767}) {
        prompt.reply(PromptAnswer::Yes);
        EXPECT_EQ(ProbeNumberSetting(prompt).run(probe, number).outcome, ProbeNumberOutcome::Done);
        // Looks into the probe itself, so a success reported without a write of 32767 would show.
        EXPECT_EQ(probe.status().probeNumber, number);
    }
}

TEST_F(ProbeNumberWithoutSimulatorTest, NoLeavesTheProbeAloneAndLogsNothing) {
    prompt.reply(PromptAnswer::No);
    EXPECT_EQ(ProbeNumberSetting(prompt).run(probe, 9).outcome, ProbeNumberOutcome::Declined);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, question(9));
    // No exchange at all, so the question comes before the probe is contacted.
    EXPECT_TRUE(probe.exchanges.isEmpty());
    EXPECT_TRUE(logEntries().isEmpty());
}

// The probe unplugged: the menu's message, nothing asked, nothing logged.
TEST_F(ProbeNumberWithoutSimulatorTest, AMissingUsbProbeIsToldAndNothingLogged) {
    // Undoes what SetUp did: the object still exists, but the operations go by the global flag.
    UsbConnected = false;
    EXPECT_EQ(ProbeNumberReading(prompt).run(probe).outcome, ProbeNumberOutcome::ProbeMissing);
    // No answer is queued here, so the check for the probe has to come before the question.
    EXPECT_EQ(ProbeNumberSetting(prompt).run(probe, 9).outcome, ProbeNumberOutcome::ProbeMissing);
    // One message from each of the two runs.
    ASSERT_EQ(prompt.shown.size(), 2);
    for (const RecordingPrompt::Shown& shown : prompt.shown) {
        EXPECT_EQ(shown.caption, QStringLiteral("Haberleşme Hatası"));
        EXPECT_FALSE(shown.question);
    }
    EXPECT_TRUE(probe.exchanges.isEmpty());
    EXPECT_TRUE(logEntries().isEmpty());
}

// A probe that does not answer: no success message, SONUC 2 (the setting keeps
// the number it tried), and UsbBusy released for the status poll.
TEST_F(ProbeNumberWithoutSimulatorTest, FailedExchangesAreLoggedAsFailures) {
    // Fails from the first exchange on, so both the reading and the setting below meet a silent
    // probe.
    probe.failFrom(0, -2);
    const ProbeNumberResult read = ProbeNumberReading(prompt).run(probe);
    EXPECT_EQ(read.outcome, ProbeNumberOutcome::Failed);
    // Checked after each run, so a flag left set by the reading is not hidden by the setting.
    EXPECT_FALSE(UsbBusy);
    prompt.reply(PromptAnswer::Yes);
    const ProbeNumberResult set = ProbeNumberSetting(prompt).run(probe, 500);
    EXPECT_EQ(set.outcome, ProbeNumberOutcome::Failed);
    EXPECT_FALSE(UsbBusy);
    // The failed reading adds no message, and after the setting's question no result follows.
    ASSERT_EQ(prompt.shown.size(), 1) << "only the question";
    EXPECT_TRUE(prompt.shown[0].question);
    // The reading never got a number and logs ADET 0, while the setting logs the 500 it tried.
    EXPECT_EQ(figures(logEntries()), (QList<QList<int>>{{ProbeNumberReadingCode, 0, 2},
                                                        {ProbeNumberSettingCode, 500, 2}}));
}

} // namespace
