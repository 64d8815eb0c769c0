// Clearing the probe over both links against the probe simulator: the backup
// file, the log, the probe afterwards, and the failures that change nothing.
#include "ProbeFixture.h"

#include "core/LogFolder.h"
#include "device/UsbState.h"
#include "logs/OperationLog.h"
#include "operations/PatrolDownload.h"
#include "operations/ProbeClearing.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Dates each record 24 April 2013, the day before the clock that SetUp sets, so a backup named
// after a record instead of the current time would fail the name check.
QDateTime at(int hour, int minute) {
    return QDateTime(QDate(2013, 4, 24), QTime(hour, minute));
}

// Shared by a broken read and a failed marking: the user sees the same text for both, so the tests
// tell them apart by the outcome, the backup file and the log.
const QString FailureText =
    QStringLiteral("Vardelon'deki devriye kayıtlarını silme işlemi tam olarak yapılamadı!!\n"
                   "İşlemi başarıyla bitirmeniz gerekmektedir\nGerekli Kontrolleri yapıp tekrar "
                   "deneyiniz...");

// The second record's kind bits share a byte with the month in a slot: April becomes 0x04 | 0x20 =
// 0x24. A backup that dropped or misplaced the bits would differ from expectedSlots().
const QList<TestRecord> Records = {
    {at(8, 0), 0xA1000001},
    {at(8, 5), 0xDEAD0001, 0x20},
    {at(8, 10), 0xA1000004},
};

class ClearingTest : public ProbeOperationsTest {
protected:
    void SetUp() override {
        ProbeOperationsTest::SetUp();
        // The stopped moment goes into the backup's name. Day 25 cannot be read as a month, so a
        // swapped order shows.
        setNow(QDateTime(QDate(2013, 4, 25), QTime(14, 30, 5)));
    }
    // Builds a new ProbeClearing for each call, so a repeated clearing depends on what the first
    // left in the probe and not on state kept in the object.
    ProbeClearingResult clear() { return ProbeClearing(prompt).run(link()); }
};

class ProbeClearingTest : public ClearingTest, public ::testing::WithParamInterface<ProbeKind> {
protected:
    // The qualified name is needed because this start() hides the fixture's own, which takes the
    // kind and the scenario.
    bool start() { return ProbeOperationsTest::start(GetParam(), scenario(Records)); }
};

TEST_P(ProbeClearingTest, KeepsTheRecordsInADayBeforeMonthFileAndEmptiesTheProbe) {
    ASSERT_TRUE(start()) << error();

    const ProbeClearingResult result = clear();

    EXPECT_EQ(result.outcome, ProbeClearingOutcome::Cleared);
    EXPECT_TRUE(result.cleared);
    EXPECT_EQ(result.records, 3);
    // Year 2013, day 25, month 04, then 14:30:05 without separators.
    EXPECT_EQ(result.backupFile, LogFolder + QStringLiteral("S_20132504_143005.Vlg"));
    // Three slots make 45 bytes for the serial probe (15 each) and 30 for the USB probe (10 each).
    EXPECT_EQ(fileBytes(result.backupFile), expectedSlots(GetParam(), Records));
    ASSERT_EQ(prompt.shown.size(), 1);
    expectLastMessage(QStringLiteral("Silme işlemi başarıyla tamamlandı."), QStringLiteral("Silme"),
                      PromptIcon::Information);
    // Looks for the final step anywhere in the list, so other progress steps may come before or
    // after it.
    EXPECT_TRUE(
        prompt.progressSteps.contains(qMakePair(QStringLiteral("Kayıtlar Siliniyor: 3 / 3"), 100)));
    EXPECT_EQ(prompt.busyDepth, 0);
    EXPECT_FALSE(UsbBusy);
    const QList<OperationLogRecord> log = logEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].ISLEM, RecordClearingCode);
    EXPECT_EQ(log[0].ADET, 3);
    EXPECT_EQ(log[0].SONUC, 1);
    // unread() gives -1 when the status cannot be read, so 0 also proves that the probe still
    // answers.
    EXPECT_EQ(unread(), 0);
    EXPECT_EQ(rowCount(CurrentDeTable), 0) << "a clearing stores nothing";

    // A second clearing finds nothing, writes nothing and logs nothing.
    setNow(clock.now().addSecs(60));
    const ProbeClearingResult again = clear();
    EXPECT_EQ(again.outcome, ProbeClearingOutcome::NoRecords);
    expectLastMessage(QStringLiteral("Vardelon Hafızasında devriye kaydı yok!"),
                      QStringLiteral("Kayıt yok"), PromptIcon::Error);
    // The clock was moved on by 60 seconds, so a second backup would be called
    // S_20132504_143105.Vlg and appear here instead of overwriting the first.
    EXPECT_EQ(backupFiles(), QStringList({QStringLiteral("S_20132504_143005.Vlg")}));
    EXPECT_EQ(logEntries().size(), 1);
}

class ProbeClearingFailureTest : public ClearingTest {};

// The USB probe pulled out while its records are read, or before the marking.
// (The serial probe's silence costs two answer time-outs each; the download
// tests walk that road.)
TEST_F(ProbeClearingFailureTest, FailuresLeaveTheRecordsInTheProbe) {
    const QByteArray probeScenario = scenario(Records);
    // Status and two records answered: nothing is written, nothing logged.
    ASSERT_TRUE(ProbeOperationsTest::start(ProbeKind::Usb, probeScenario,
                                           {"--unplug-after", "3", "--replug-after", "100"}))
        << error();
    const ProbeClearingResult broken = clear();
    EXPECT_EQ(broken.outcome, ProbeClearingOutcome::ReadFailed);
    // The count covers the records read before the break, although no file is written for them.
    EXPECT_EQ(broken.records, 2);
    EXPECT_TRUE(broken.backupFile.isEmpty());
    expectLastMessage(FailureText, QStringLiteral("Silme Hatası"), PromptIcon::Warning);
    EXPECT_TRUE(backupFiles().isEmpty());
    EXPECT_TRUE(logEntries().isEmpty());
    // The USB link has to be accepted again before unread() can ask the same simulator for its
    // status.
    ASSERT_TRUE(resume(ProbeKind::Usb, probeScenario)) << error();
    EXPECT_EQ(unread(), 3);

    // Status and the three records answered, the marking not: the file is kept,
    // the failure logged, and the records are still there for a download.
    ASSERT_TRUE(ProbeOperationsTest::start(ProbeKind::Usb, probeScenario,
                                           {"--unplug-after", "4", "--replug-after", "100"}))
        << error();
    const ProbeClearingResult unmarked = clear();
    EXPECT_EQ(unmarked.outcome, ProbeClearingOutcome::MarkingFailed);
    EXPECT_FALSE(unmarked.cleared);
    // The backup is complete although the marking failed, so it must be written before the probe
    // is told to mark anything.
    EXPECT_EQ(fileBytes(unmarked.backupFile), expectedSlots(ProbeKind::Usb, Records));
    expectLastMessage(FailureText, QStringLiteral("Silme Hatası"), PromptIcon::Warning);
    const QList<OperationLogRecord> log = logEntries();
    // The broken read above logged nothing, so this single entry belongs to the failed marking.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].ISLEM, RecordClearingCode);
    EXPECT_EQ(log[0].SONUC, 2);
    ASSERT_TRUE(resume(ProbeKind::Usb, probeScenario)) << error();
    const PatrolDownloadResult download = PatrolDownload(data(), prompt).run(link(), true);
    EXPECT_EQ(download.records, 3);
    // All three records are read again, but only two count as stored or as vehicle movements.
    EXPECT_EQ(download.stored + download.vehicleMovements, 2);
    // The download marks the records it has read, which the failed clearing could not do.
    EXPECT_EQ(unread(), 0);
}

TEST_F(ProbeClearingFailureTest, ASerialProbeOfAnotherVersionIsLeftAlone) {
    ASSERT_TRUE(ProbeOperationsTest::start(ProbeKind::Serial, scenario(Records), {"--wrong-major"}))
        << error();
    // The version is checked before any record is read or marked, hence neither a backup nor a log
    // entry below.
    EXPECT_EQ(clear().outcome, ProbeClearingOutcome::VersionFailed);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].text.startsWith(QStringLiteral("Dikkat!!!")));
    EXPECT_TRUE(backupFiles().isEmpty());
    EXPECT_TRUE(logEntries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothLinks, ProbeClearingTest,
                         ::testing::Values(ProbeKind::Serial, ProbeKind::Usb),
                         [](const ::testing::TestParamInfo<ProbeKind>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name and needs each name to be unique.
                             return info.param == ProbeKind::Serial ? "Serial" : "Usb";
                         });

} // namespace
