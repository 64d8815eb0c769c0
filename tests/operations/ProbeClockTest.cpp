// Reading and setting the probe's clock over both links against the probe
// simulator: what is shown, what the log keeps, and the failures.
#include "ProbeFixture.h"

#include "device/SerialProbeExchange.h"
#include "device/UsbState.h"
#include "logs/OperationLog.h"
#include "operations/ProbeClockReading.h"
#include "operations/ProbeClockSetting.h"

#include <gtest/gtest.h>

namespace {

const QString Unknown = QStringLiteral("__/__/____ --:--:--");

// The simulator's clock stands still at this moment until it is set.
const QByteArray StoppedClock = R"({"clock": "2013-04-24 08:00:00", "clockRunning": false})";

QString kindName(ProbeKind kind) {
    return kind == ProbeKind::Serial ? QStringLiteral("Serial") : QStringLiteral("Usb");
}

class ClockTest : public ProbeOperationsTest {
protected:
    ProbeClockReadingResult read() { return ProbeClockReading(prompt).run(link()); }
    ProbeClockSettingResult set(const QDateTime& moment) {
        return ProbeClockSetting(prompt).run(link(), moment);
    }
    // "code SONUC SAAT" of each log entry.
    QStringList logLines() const {
        QStringList lines;
        for (const OperationLogRecord& entry : logEntries())
            lines << QStringLiteral("%1 %2 %3")
                         .arg(entry.ISLEM)
                         .arg(entry.SONUC)
                         .arg(entry.saatText());
        return lines;
    }
};

class ProbeClockTest : public ClockTest, public ::testing::WithParamInterface<ProbeKind> {};

TEST_P(ProbeClockTest, ASettingIsLoggedThenReadBackAndLoggedAgain) {
    ASSERT_TRUE(start(GetParam(), StoppedClock)) << error();
    const ProbeClockReadingResult before = read();
    ASSERT_EQ(before.outcome, ProbeClockReadingOutcome::Read);
    EXPECT_EQ(before.text, QStringLiteral("24/04/2013 08:00:00"));

    const ProbeClockSettingResult result = set(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58)));

    EXPECT_EQ(result.outcome, ProbeClockSettingOutcome::Set);
    EXPECT_EQ(result.setText, QStringLiteral("31.12.2025 23:59:58"));
    ASSERT_TRUE(result.readBack.has_value());
    EXPECT_EQ(result.readBack->outcome, ProbeClockReadingOutcome::Read);
    EXPECT_EQ(result.readBack->text, QStringLiteral("31/12/2025 23:59:58"));
    EXPECT_EQ(result.readBack->clock.toDateTime(),
              QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("5 1 24/04/2013 08:00:00"),
                                       QStringLiteral("6 1 31.12.2025 23:59:58"),
                                       QStringLiteral("5 1 31/12/2025 23:59:58")}));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_FALSE(UsbBusy);
}

// Digits above 9 show where the two generations part: the serial probe's bytes
// are BCD and printed in hexadecimal, the USB probe's are binary and printed in
// decimal, so both show the same day.
TEST_P(ProbeClockTest, TheClockTextIsTheSameOnBothGenerations) {
    ASSERT_TRUE(start(GetParam(), R"({"clock": "2031-10-19 21:45:07", "clockRunning": false})"))
        << error();
    EXPECT_EQ(read().text, QStringLiteral("19/10/2031 21:45:07"));
}

// The probe keeps the year within the century; other years are refused before
// the probe is reached, and nothing is logged.
TEST_P(ProbeClockTest, YearsOutsideTheProbesCenturyAreRefused) {
    ASSERT_TRUE(start(GetParam(), StoppedClock)) << error();
    for (const int year : {1999, 2100}) {
        prompt.shown.clear();
        const ProbeClockSettingResult result = set(QDateTime(QDate(year, 6, 1), QTime(12, 0)));
        EXPECT_EQ(result.outcome, ProbeClockSettingOutcome::Refused) << year;
        EXPECT_FALSE(result.readBack.has_value());
        expectLastMessage(QStringLiteral("Vardelon'in saati yalnız 2000 ile 2099 yılları "
                                         "arasındaki bir tarihe ayarlanabilir.\nLütfen başka bir "
                                         "tarih seçiniz."),
                          QStringLiteral("Vardelon Zaman Ayar"), PromptIcon::Error);
    }
    EXPECT_TRUE(logEntries().isEmpty());
    EXPECT_EQ(probeClock(), QDateTime(QDate(2013, 4, 24), QTime(8, 0)));
    for (const int year : {2000, 2099}) {
        const QDateTime edge(QDate(year, 1, 1), QTime(0, 0, 1));
        EXPECT_EQ(set(edge).outcome, ProbeClockSettingOutcome::Set) << year;
        EXPECT_EQ(probeClock(), edge);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLinks, ProbeClockTest,
                         ::testing::Values(ProbeKind::Serial, ProbeKind::Usb),
                         [](const ::testing::TestParamInfo<ProbeKind>& info) {
                             return kindName(info.param).toStdString();
                         });

class ProbeClockFailureTest : public ClockTest {};

// The probe takes the new time, then is pulled out before it can be read back.
TEST_F(ProbeClockFailureTest, AReadBackThatFailsIsLoggedAsFailed) {
    ASSERT_TRUE(
        start(ProbeKind::Usb, StoppedClock, {"--unplug-after", "1", "--replug-after", "100"}))
        << error();
    const ProbeClockSettingResult result = set(QDateTime(QDate(2020, 2, 29), QTime(6, 30)));
    EXPECT_EQ(result.outcome, ProbeClockSettingOutcome::Set);
    ASSERT_TRUE(result.readBack.has_value());
    EXPECT_EQ(result.readBack->outcome, ProbeClockReadingOutcome::ReadFailed);
    EXPECT_EQ(result.readBack->text, Unknown);
    EXPECT_EQ(logLines(),
              (QStringList{QStringLiteral("6 1 29.02.2020 06:30:00"), QStringLiteral("5 2 ")}));
    EXPECT_FALSE(UsbBusy);
}

// Acknowledgements the link does not accept: the setting fails, is logged as
// failed and is not followed by a read.
TEST_F(ProbeClockFailureTest, ASettingTheProbeRefusesIsLoggedAsFailed) {
    ASSERT_TRUE(start(ProbeKind::Usb, StoppedClock, {"--wrong-ack"})) << error();
    const ProbeClockSettingResult result = set(QDateTime(QDate(2020, 2, 29), QTime(6, 30)));
    EXPECT_EQ(result.outcome, ProbeClockSettingOutcome::SetFailed);
    EXPECT_FALSE(result.readBack.has_value());
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("6 2 29.02.2020 06:30:00")});
    EXPECT_FALSE(UsbBusy);
}

// A serial probe of another version: the read is logged as failed, the setting
// changes nothing and logs nothing.
TEST_F(ProbeClockFailureTest, ASerialProbeOfAnotherVersionIsNotSet) {
    ASSERT_TRUE(start(ProbeKind::Serial, StoppedClock, {"--wrong-major"})) << error();
    const ProbeClockReadingResult reading = read();
    EXPECT_EQ(reading.outcome, ProbeClockReadingOutcome::VersionFailed);
    EXPECT_EQ(reading.text, Unknown);
    // Each action opens the port anew, as the window does.
    ASSERT_TRUE(probe->serial().open(probe->endpoint()));
    const ProbeClockSettingResult setting = set(QDateTime(QDate(2020, 2, 29), QTime(6, 30)));
    EXPECT_EQ(setting.outcome, ProbeClockSettingOutcome::VersionFailed);
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("5 2 ")});
    ASSERT_TRUE(probe->serial().open(probe->endpoint()));
    EXPECT_EQ(probeClock(), QDateTime(QDate(2013, 4, 24), QTime(8, 0)));
}

} // namespace
