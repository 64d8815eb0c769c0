// The download end to end over both links against the probe simulator: what the
// records become, the backup file, the log, the probe afterwards, and that no
// way out loses a record or stores one twice.
#include "ProbeFixture.h"

#include "core/AppPaths.h"
#include "core/LogFolder.h"
#include "device/UsbState.h"
#include "logs/BackupFileReader.h"
#include "logs/OperationLog.h"
#include "operations/PatrolDownload.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

QDateTime at(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

constexpr quint8 Metal = 0x20;
constexpr quint8 ManyUndefined = 0x40;
constexpr quint8 NotInterpreted = 0x60;

const QString Success = QStringLiteral("Aktarım başarıyla tamamlandı.");
const QString ReadFailedText =
    QStringLiteral("Vardelon'deki devriye kayıtları tam olarak alınamadı!!\nİşlemi başarıyla "
                   "bitirmediğiniz takdirde, Raporlar yanlış sonuçlar verebilir.\nGerekli "
                   "Kontrolleri yapıp tekrar deneyiniz...");

class PatrolDownloadTest : public ProbeOperationsTest,
                           public ::testing::WithParamInterface<ProbeKind> {
protected:
    bool start(const QByteArray& scenario, const QStringList& arguments = {}) {
        return ProbeOperationsTest::start(GetParam(), scenario, arguments);
    }
    PatrolDownloadResult download(bool clearAfter) {
        return PatrolDownload(data(), prompt).run(link(), clearAfter);
    }
    void clearRows() {
        execMain(QStringLiteral("DELETE FROM %1").arg(CurrentDeTable));
        execMain(QStringLiteral("DELETE FROM %1").arg(CurrentArTable));
    }
};

// Every kind of record of one patrol, with a vehicle that already had a
// movement this year before the download.
TEST_P(PatrolDownloadTest, StoresEachRecordByItsDefinitionAndClearsTheProbe) {
    const QList<TestRecord> records = {
        {at(2014, 6, 14, 8, 0, 0), GuardTom},
        {at(2014, 6, 14, 8, 5, 0), CheckpointTom}, // defined in lower case
        {at(2014, 6, 14, 8, 6, 0), UndefinedTom},
        {at(2014, 6, 14, 8, 7, 0), CheckpointTom, Metal},
        {at(2014, 6, 14, 8, 8, 0), UndefinedTom, Metal},
        {at(2014, 6, 14, 8, 9, 0), EventTom, ManyUndefined},
        {at(2014, 6, 14, 8, 10, 0), VehicleTom, Metal},
        {at(2014, 6, 14, 8, 10, 0), VehicleTom}, // the same vehicle in the same second
        {at(2014, 6, 14, 9, 0, 0), VehicleTom},
        {at(2014, 6, 14, 9, 30, 0), GuardTom, NotInterpreted},
    };
    execMain(QStringLiteral("INSERT INTO %1 (SICIL, ZAMAN, KALEMNO, YON) VALUES (3, ?, 12, 0)")
                 .arg(CurrentArTable),
             {at(2014, 6, 14, 7, 0, 0)});
    ASSERT_TRUE(start(scenario(records, {{"probeNumber", 12}, {"counter", 70000}}))) << error();

    const PatrolDownloadResult result = download(true);

    EXPECT_EQ(result.outcome, PatrolDownloadOutcome::StoredAndCleared);
    EXPECT_EQ(result.records, 10);
    EXPECT_EQ(result.stored, 5);
    EXPECT_EQ(result.vehicleMovements, 2);
    EXPECT_EQ(result.skipped, 3);
    EXPECT_EQ(result.alreadyStored, 0);
    EXPECT_TRUE(result.cleared);
    EXPECT_EQ(patrolRows(), QStringList({"1 1 14.06.2014 08:00:00", "2 7 14.06.2014 08:05:00",
                                         "32 - 14.06.2014 08:07:00", "64 - 14.06.2014 08:09:00",
                                         "- - 14.06.2014 09:30:00"}));
    EXPECT_EQ(mainColumn(QStringLiteral("SELECT DISTINCT KALEMNO FROM %1").arg(CurrentDeTable)),
              QVariantList({12}));
    // Old and new movements of the vehicle alternate in time order.
    EXPECT_EQ(vehicleRows(), QStringList({"3 14.06.2014 07:00:00 1", "3 14.06.2014 08:10:00 0",
                                          "3 14.06.2014 09:00:00 1"}));

    // The backup keeps all ten records as the probe sent them, the undefined ones too.
    EXPECT_EQ(result.backupFile, LogFolder + QStringLiteral("K_20140615_120000.Vlg"));
    EXPECT_EQ(backupFiles(), QStringList({QStringLiteral("K_20140615_120000.Vlg")}));
    EXPECT_EQ(fileBytes(result.backupFile), expectedSlots(GetParam(), records));
    const BackupFileContent readBack = BackupFileReader::readFile(result.backupFile);
    ASSERT_EQ(readBack.records.size(), 10);
    EXPECT_EQ(readBack.records[2].tomId, QStringLiteral("0000DEAD0001"));
    EXPECT_EQ(readBack.records[9].saat, QStringLiteral("14.06.2014 09:30:00"));

    ASSERT_EQ(prompt.shown.size(), 1);
    expectLastMessage(Success, QStringLiteral("Kayıt Aktarımı"), PromptIcon::Information);
    EXPECT_TRUE(
        prompt.progressSteps.contains(qMakePair(QStringLiteral("Kayıtlar okunuyor: 4 / 10"), 40)));
    EXPECT_TRUE(prompt.progressSteps.contains(
        qMakePair(QStringLiteral("Kayıtlar Yazılıyor: 10 / 10"), 100)));
    EXPECT_EQ(prompt.busyDepth, 0);
    EXPECT_GT(prompt.busyCalls, 0);
    EXPECT_FALSE(UsbBusy);

    const QList<OperationLogRecord> log = logEntries();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].ISLEM, RecordDownloadCode);
    EXPECT_EQ(log[0].ADET, 10);
    EXPECT_EQ(log[0].SAHA1, 70000);
    EXPECT_EQ(log[0].SAHA2, 12);
    EXPECT_EQ(log[0].SONUC, 1);
    EXPECT_EQ(log[1].ISLEM, AutomaticClearingCode);
    EXPECT_EQ(log[1].ADET, 10);
    EXPECT_EQ(log[1].SONUC, 1);

    EXPECT_EQ(unread(), 0);
    // The probe's clock was set to the program's clock (and has run on since).
    const QDateTime probeNow = probeClock();
    EXPECT_GE(probeNow, clock.now());
    EXPECT_LE(probeNow, clock.now().addSecs(30));
}

TEST_P(PatrolDownloadTest, WithoutClearingTheRecordsStayAndComeAgainWithoutDoubles) {
    const QList<TestRecord> records = {
        {at(2014, 6, 14, 8, 0, 0), GuardTom},
        {at(2014, 6, 14, 8, 0, 0), GuardTom}, // two touches in one second: both are rows
        {at(2014, 6, 14, 8, 1, 0), VehicleTom},
    };
    ASSERT_TRUE(start(scenario(records))) << error();

    const PatrolDownloadResult kept = download(false);
    EXPECT_EQ(kept.outcome, PatrolDownloadOutcome::Stored);
    EXPECT_FALSE(kept.cleared);
    EXPECT_EQ(kept.stored, 2);
    EXPECT_EQ(kept.vehicleMovements, 1);
    expectLastMessage(Success, QStringLiteral("Kayıt Aktarımı"), PromptIcon::Information);
    EXPECT_EQ(unread(), 3);
    ASSERT_EQ(logEntries().size(), 1);

    setNow(clock.now().addSecs(60));
    const PatrolDownloadResult again = download(true);
    EXPECT_EQ(again.outcome, PatrolDownloadOutcome::StoredAndCleared);
    EXPECT_EQ(again.records, 3);
    EXPECT_EQ(again.alreadyStored, 3);
    EXPECT_EQ(again.stored + again.vehicleMovements + again.skipped, 0);
    EXPECT_EQ(rowCount(CurrentDeTable), 2);
    EXPECT_EQ(rowCount(CurrentArTable), 1);
    EXPECT_EQ(unread(), 0);
    EXPECT_EQ(backupFiles(), QStringList({QStringLiteral("K_20140615_120000.Vlg"),
                                          QStringLiteral("K_20140615_120100.Vlg")}));
}

TEST_P(PatrolDownloadTest, DecemberRecordsDownloadedInJanuaryGoIntoTheNewYearsTables) {
    setNow(at(2015, 1, 2, 9, 0, 0));
    openDatabases();
    ASSERT_EQ(CurrentDeTable, QStringLiteral("DE2015"));
    ASSERT_TRUE(start(scenario(
        {{at(2014, 12, 31, 23, 59, 58), GuardTom}, {at(2015, 1, 1, 0, 0, 5), VehicleTom}})))
        << error();

    const PatrolDownloadResult result = download(true);

    EXPECT_EQ(result.outcome, PatrolDownloadOutcome::StoredAndCleared);
    EXPECT_EQ(patrolRows(), QStringList({"1 1 31.12.2014 23:59:58"}));
    EXPECT_EQ(vehicleRows(), QStringList({"3 01.01.2015 00:00:05 1"}));
    EXPECT_EQ(rowCount(QStringLiteral("DE2014")), 0);
    EXPECT_EQ(rowCount(QStringLiteral("AR2014")), 0);
    EXPECT_EQ(result.backupFile, LogFolder + QStringLiteral("K_20150102_090000.Vlg"));
}

// The probe goes away part way: after the status, after some records, after the
// last record (the clock cannot be set). The backup holds exactly the records
// read, the database nothing, the probe everything; the next download stores
// each record once. The USB probe is pulled out and plugged in again; the serial
// probe, lifted from its cradle, stops answering (each costs two answer
// time-outs, so the serial line tries one place).
TEST_P(PatrolDownloadTest, AnInterruptedDownloadLosesNothingAndIsRepeatedOnce) {
    const QList<TestRecord> records = {
        {at(2014, 6, 14, 8, 0, 0), GuardTom},
        {at(2014, 6, 14, 8, 5, 0), CheckpointTom},
        {at(2014, 6, 14, 8, 10, 0), VehicleTom},
        {at(2014, 6, 14, 8, 15, 0), UndefinedTom},
    };
    const QByteArray probeScenario = scenario(records);
    struct Case {
        int answered; // exchanges answered before the probe went away
        int read;     // records read by then
        PatrolDownloadOutcome outcome;
    };
    const QList<Case> usbCases = {
        {1, 0, PatrolDownloadOutcome::ReadFailed},
        {3, 2, PatrolDownloadOutcome::ReadFailed},
        {5, 4, PatrolDownloadOutcome::ClockFailed},
    };
    const QList<Case> serialCases = {{3, 2, PatrolDownloadOutcome::ReadFailed}};
    const bool serial = GetParam() == ProbeKind::Serial;
    for (const Case& c : serial ? serialCases : usbCases) {
        SCOPED_TRACE(c.answered);
        clearRows();
        prompt.shown.clear();
        const QString fault = QString::number(c.answered);
        ASSERT_TRUE(start(probeScenario,
                          serial ? QStringList{"--silent-after", fault}
                                 : QStringList{"--unplug-after", fault, "--replug-after", "100"}))
            << error();
        const int logBefore = int(logEntries().size());

        const PatrolDownloadResult broken = download(true);

        EXPECT_EQ(broken.outcome, c.outcome);
        EXPECT_EQ(broken.records, c.read);
        EXPECT_FALSE(broken.cleared);
        EXPECT_TRUE(QFile::exists(broken.backupFile));
        EXPECT_EQ(fileBytes(broken.backupFile),
                  c.outcome == PatrolDownloadOutcome::ReadFailed
                      ? expectedSlots(GetParam(), records.mid(0, c.read))
                      : QByteArray());
        EXPECT_EQ(rowCount(CurrentDeTable), 0);
        EXPECT_EQ(rowCount(CurrentArTable), 0);
        EXPECT_FALSE(UsbBusy);
        const QList<OperationLogRecord> log = logEntries().mid(logBefore);
        if (c.outcome == PatrolDownloadOutcome::ReadFailed) {
            expectLastMessage(ReadFailedText, QStringLiteral("Kayıt Aktarım Hatası"),
                              PromptIcon::Warning);
            ASSERT_EQ(log.size(), 1);
            EXPECT_EQ(log[0].ISLEM, RecordDownloadCode);
            EXPECT_EQ(log[0].ADET, 4);
            EXPECT_EQ(log[0].SONUC, 2);
        } else {
            // Whatever the link told the operator, the download adds nothing of its own.
            for (const RecordingPrompt::Shown& shown : prompt.shown)
                EXPECT_FALSE(shown.caption.startsWith(QStringLiteral("Kayıt Aktarım")));
            EXPECT_TRUE(log.isEmpty());
        }

        ASSERT_TRUE(resume(GetParam(), probeScenario)) << error();
        EXPECT_EQ(unread(), 4);
        setNow(clock.now().addSecs(1));
        const PatrolDownloadResult repeated = download(true);
        EXPECT_EQ(repeated.outcome, PatrolDownloadOutcome::StoredAndCleared);
        EXPECT_EQ(repeated.stored, 2);
        EXPECT_EQ(repeated.vehicleMovements, 1);
        EXPECT_EQ(repeated.alreadyStored, 0);
        EXPECT_EQ(fileBytes(repeated.backupFile), expectedSlots(GetParam(), records));
        EXPECT_EQ(rowCount(CurrentDeTable), 2);
        EXPECT_EQ(rowCount(CurrentArTable), 1);
        EXPECT_EQ(unread(), 0);
    }
}

// The rows are committed, then marking the records read fails: the records stay
// in the probe, and downloading them again stores none of them a second time.
TEST_P(PatrolDownloadTest, AfterAFailedMarkingTheRecordsComeAgainAndAreNotStoredTwice) {
    const QList<TestRecord> records = {
        {at(2014, 6, 14, 8, 0, 0), GuardTom},
        {at(2014, 6, 14, 8, 0, 0), GuardTom},
        {at(2014, 6, 14, 8, 5, 0), CheckpointTom, Metal},
        {at(2014, 6, 14, 8, 10, 0), VehicleTom},
    };
    const QByteArray probeScenario = scenario(records);
    // Status, four records and the clock answered; the marking is not.
    const QString fault = QStringLiteral("6");
    const bool serial = GetParam() == ProbeKind::Serial;
    ASSERT_TRUE(start(probeScenario,
                      serial ? QStringList{"--silent-after", fault}
                             : QStringList{"--unplug-after", fault, "--replug-after", "100"}))
        << error();

    const PatrolDownloadResult first = download(true);

    EXPECT_EQ(first.outcome, PatrolDownloadOutcome::ClearingFailed);
    EXPECT_FALSE(first.cleared);
    EXPECT_EQ(first.stored, 3);
    EXPECT_EQ(first.vehicleMovements, 1);
    expectLastMessage(QStringLiteral("Otomatik Silme işlemi başarısız oldu..."),
                      QStringLiteral("Kayıt Aktarımı"), PromptIcon::Warning);
    const QList<OperationLogRecord> log = logEntries();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].ISLEM, RecordDownloadCode);
    EXPECT_EQ(log[0].SONUC, 1);
    EXPECT_EQ(log[1].ISLEM, AutomaticClearingCode);
    EXPECT_EQ(log[1].ADET, 4);
    EXPECT_EQ(log[1].SONUC, 2);

    ASSERT_TRUE(resume(GetParam(), probeScenario)) << error();
    EXPECT_EQ(unread(), 4);
    setNow(clock.now().addSecs(1));
    const PatrolDownloadResult again = download(true);
    EXPECT_EQ(again.outcome, PatrolDownloadOutcome::StoredAndCleared);
    EXPECT_EQ(again.alreadyStored, 4);
    EXPECT_EQ(again.stored + again.vehicleMovements + again.skipped, 0);
    EXPECT_EQ(patrolRows(), QStringList({"1 1 14.06.2014 08:00:00", "1 1 14.06.2014 08:00:00",
                                         "32 - 14.06.2014 08:05:00"}));
    EXPECT_EQ(vehicleRows(), QStringList({"3 14.06.2014 08:10:00 1"}));
    EXPECT_EQ(unread(), 0);
}

// The database fails while the rows are written, for a reason that is none of
// the rows' values (a site's trigger refusing every insert stands for a lock
// conflict, a read-only database or a full disk): nothing is stored, the
// operator reads why, the download is logged as failed, the backup file keeps
// the records and the probe keeps them unread. Once the fault is gone they all
// come again.
TEST_P(PatrolDownloadTest, ADatabaseFailureWhileStoringKeepsTheRecordsInTheProbe) {
    const QList<TestRecord> records = {
        {at(2014, 6, 14, 8, 0, 0), GuardTom},
        {at(2014, 6, 14, 8, 5, 0), VehicleTom},
        {at(2014, 6, 14, 8, 10, 0), CheckpointTom},
    };
    execMain(QStringLiteral("CREATE EXCEPTION BAKIMDA 'Tablo bakımda'"));
    execMain(QStringLiteral("CREATE TRIGGER BAKIM FOR %1 BEFORE INSERT AS "
                            "BEGIN EXCEPTION BAKIMDA; END")
                 .arg(CurrentDeTable));
    ASSERT_TRUE(start(scenario(records))) << error();

    const PatrolDownloadResult failed = download(true);

    EXPECT_EQ(failed.outcome, PatrolDownloadOutcome::StoreFailed);
    EXPECT_FALSE(failed.succeeded());
    EXPECT_FALSE(failed.cleared);
    EXPECT_EQ(fileBytes(failed.backupFile), expectedSlots(GetParam(), records));
    EXPECT_EQ(rowCount(CurrentDeTable), 0);
    EXPECT_EQ(rowCount(CurrentArTable), 0) << "the vehicle's movement went back with the rest";
    ASSERT_FALSE(prompt.shown.isEmpty());
    const RecordingPrompt::Shown& told = prompt.shown.last();
    EXPECT_EQ(told.caption, QStringLiteral("Kayıt Aktarım Hatası"));
    EXPECT_EQ(told.icon, PromptIcon::Error);
    EXPECT_TRUE(told.text.startsWith(
        QStringLiteral(
            "Devriye kayıtları veritabanına yazılamadı; bu aktarımdan hiçbir kayıt saklanmadı.\n"
            "Kayıtlar Vardelon'de duruyor, yedek dosyası: ") +
        failed.backupFile + u'\n'))
        << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QStringLiteral("Tablo bakımda"))) << told.text.toStdString();
    const QList<OperationLogRecord> log = logEntries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].ISLEM, RecordDownloadCode);
    EXPECT_EQ(log[0].ADET, 3);
    EXPECT_EQ(log[0].SONUC, 2);
    EXPECT_EQ(unread(), 3);

    execMain(QStringLiteral("DROP TRIGGER BAKIM"));
    setNow(clock.now().addSecs(1));
    const PatrolDownloadResult repeated = download(true);
    EXPECT_EQ(repeated.outcome, PatrolDownloadOutcome::StoredAndCleared);
    EXPECT_EQ(repeated.stored, 2);
    EXPECT_EQ(repeated.vehicleMovements, 1);
    EXPECT_EQ(unread(), 0);
}

TEST_P(PatrolDownloadTest, RefusalsBeforeAnythingIsRead) {
    const QByteArray records =
        scenario({{at(2014, 6, 14, 8, 0, 0), GuardTom}}, {{"probeNumber", 40000}});
    ASSERT_TRUE(start(scenario({}))) << error();
    EXPECT_EQ(download(true).outcome, PatrolDownloadOutcome::NoRecords);
    expectLastMessage(QStringLiteral("Vardelon Hafızasında devriye kaydı yok!"),
                      QStringLiteral("Kayıt yok"), PromptIcon::Error);

    // KALEMNO holds no probe number above 32767: no row could be written.
    ASSERT_TRUE(start(records)) << error();
    const PatrolDownloadResult unfit = download(true);
    EXPECT_EQ(unfit.outcome, PatrolDownloadOutcome::ProbeNumberUnfit);
    expectLastMessage(QStringLiteral("Vardelon'in numarası (40000) kayıtlara yazılamaz: en çok "
                                     "32767 olabilir.\nVardelon'e yeni bir numara verip tekrar "
                                     "deneyiniz. Kayıtlar Vardelon'de duruyor."),
                      QStringLiteral("Kayıt Aktarım Hatası"), PromptIcon::Error);
    EXPECT_EQ(unread(), 1);

    // Without definitions nothing could be matched (the window's button is disabled).
    execMain(QStringLiteral("DELETE FROM TANIMLAR"));
    EXPECT_FALSE(PatrolDownload(data(), prompt).canStart());
    EXPECT_EQ(download(true).outcome, PatrolDownloadOutcome::NoDefinitions);
    EXPECT_EQ(unread(), 1);

    EXPECT_TRUE(backupFiles().isEmpty());
    EXPECT_TRUE(logEntries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothLinks, PatrolDownloadTest,
                         ::testing::Values(ProbeKind::Serial, ProbeKind::Usb),
                         [](const ::testing::TestParamInfo<ProbeKind>& info) {
                             return info.param == ProbeKind::Serial ? "Serial" : "Usb";
                         });

} // namespace
