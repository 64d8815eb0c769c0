// The probe's information lines on both generations against the probe
// simulator, and what a failed read leaves.
#include "ProbeFixture.h"

#include "device/UsbState.h"
#include "operations/ProbeInformation.h"

#include <gtest/gtest.h>

namespace {

QDateTime at(int minute) {
    return QDateTime(QDate(2013, 4, 24), QTime(8, minute));
}

const QList<TestRecord> TwoRecords = {{at(0), 0xA1000001}, {at(5), 0xA1000004}};

class ProbeInformationTest : public ProbeOperationsTest {
protected:
    // Each read uses a new ProbeInformation on the current link, so it also follows a simulator
    // that start() has replaced.
    ProbeInformationResult read() { return ProbeInformation(prompt).run(link()); }
};

TEST_F(ProbeInformationTest, SerialProbeShowsRecordsNumberAndSerialNumber) {
    ASSERT_TRUE(start(ProbeKind::Serial,
                      scenario(TwoRecords, {{"probeNumber", 300}, {"serialNumber", 4660}})))
        << error();
    const ProbeInformationResult result = read();
    ASSERT_EQ(result.outcome, ProbeInformationOutcome::Read);
    // The count is filled with zeros to five digits, while the numbers are padded with spaces:
    // after the colon and one space, 300 ends in the ninth place and 4660 in the fifth.
    EXPECT_EQ(result.lines, (QStringList{QStringLiteral("Kayit Sayısı\t\t: 00002"),
                                         QStringLiteral("Vardelon No\t\t:       300"),
                                         QStringLiteral("Vardelon Seri No\t\t:  4660")}));
    EXPECT_EQ(result.unreadRecords, 2u);
    // 300 is above 255, so a number cut to one byte would come back as 44.
    EXPECT_EQ(result.probeNumber, 300);
    EXPECT_EQ(result.serialNumber, 4660u);
    // The serial probe reports no battery, so the level stays empty rather than 0, and there are
    // three lines instead of four.
    EXPECT_FALSE(result.batteryLevel.has_value());
    EXPECT_TRUE(logEntries().isEmpty()) << "the information is not logged";
}

// The battery line puts the percent sign before the level; the scale gives 91 at
// 4200 mV and 0 below 3650 mV.
TEST_F(ProbeInformationTest, UsbProbeAddsTheBatteryLevel) {
    // The level is checked twice, as text in the line and as a number in the result. Zero is
    // printed with two digits, %00, while 100 takes three.
    const struct {
        int milliVolts;
        const char* line;
        int level;
    } cases[] = {
        {4200, "Pil Durumu\t\t: %91", 91},
        {3620, "Pil Durumu\t\t: %00", 0},
        {4300, "Pil Durumu\t\t: %100", 100},
    };
    for (const auto& c : cases) {
        // Each case starts a fresh simulator, because the voltage is part of the scenario.
        ASSERT_TRUE(
            start(ProbeKind::Usb, scenario(TwoRecords, {{"probeNumber", 7},
                                                        {"serialNumber", 305419896},
                                                        {"batteryMillivolts", c.milliVolts}})))
            << error();
        const ProbeInformationResult result = read();
        ASSERT_EQ(result.outcome, ProbeInformationOutcome::Read) << c.milliVolts;
        EXPECT_EQ(result.lines, (QStringList{QStringLiteral("Kayit Sayısı\t\t: 00002"),
                                             QStringLiteral("Vardelon No\t\t:         7"),
                                             QStringLiteral("Vardelon Seri No\t\t: 305419896"),
                                             QString::fromUtf8(c.line)}))
            << c.milliVolts;
        // 305419896 is 0x12345678: four different bytes, so a lost or swapped one shows. Its nine
        // digits also run past the five places that 4660 fills.
        EXPECT_EQ(result.serialNumber, 305419896u);
        EXPECT_EQ(result.batteryLevel, c.level);
        EXPECT_FALSE(UsbBusy);
    }
}

TEST_F(ProbeInformationTest, AProbePulledOutShowsNoLines) {
    // With 0 the probe goes before its first answer, so not even the status arrives.
    ASSERT_TRUE(start(ProbeKind::Usb, scenario(TwoRecords),
                      {"--unplug-after", "0", "--replug-after", "100"}))
        << error();
    const ProbeInformationResult result = read();
    // Only success is ruled out: the test leaves open which failure is reported.
    EXPECT_NE(result.outcome, ProbeInformationOutcome::Read);
    EXPECT_TRUE(result.lines.isEmpty());
    // The busy flag must be released on the failing path as well.
    EXPECT_FALSE(UsbBusy);
}

} // namespace
