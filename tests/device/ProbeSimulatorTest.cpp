// The device operations over the program's real links against the probe
// simulator: the serial probe on a pseudo-terminal through SerialProbeExchange,
// the USB probe behind the socket bridge through UsbLink and UsbProbeExchange.
// What the windows will see end to end, including the line faults the simulator
// injects.
#include "SimulatedProbe.h"

#include "EventWait.h"

#include "device/FirmwareConstants.h"
#include "device/PatrolRecord.h"
#include "device/ProbeMemoryMap.h"
#include "device/ProbeOperations.h"
#include "device/RecordRing.h"
#include "device/SerialProbeExchange.h"
#include "device/TomId.h"
#include "device/UsbLink.h"
#include "device/UsbState.h"
#include "support/RecordingPrompt.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>

#include <QSerialPort>

#include <functional>
#include <memory>

namespace {

// Prompts are compared with this for exact equality, so each line break counts, including the one
// at the end.
const QString UsbFailureText =
    QStringLiteral("Vardelon ile Bağlantı Sağlanamadı!..\nLütfen Vardelon'i Usb portundan "
                   "çıkarıp takarak tekrar deneyiniz:\n");

// Arguments run from year down to second, the reverse of the day-first texts checked below. No
// time zone is given, so the result is in local time.
QDateTime at(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The identification the program expects: minor version, major version, text.
QByteArray expectedIdentification() {
    // Undoes the mask by XORing each stored byte with the same value again, so the tests follow
    // the program's constants when these change. Byte 0 of the result is the minor version and
    // byte 1 the major, an order that the version tests index by.
    QByteArray identification;
    for (quint8 byte : Firmware::SerialIdentMasked)
        identification.append(char(byte ^ Firmware::SerialIdentMask));
    return identification;
}

// Takes the version the probe reports, while the program's own comes from the expected
// identification. The text shows major before minor, so byte 1 is filled in before byte 0. The
// quint8 casts matter: a quint8 promotes to int and prints as a number, where a plain char would
// be inserted as a character.
QString versionMismatchText(int probeMajor, int probeMinor) {
    const QByteArray expected = expectedIdentification();
    return QStringLiteral("Dikkat!!!\nKullandığınız Vardelon'in Sürümü, bu yazılımın sürümü ile "
                          "uyuşmamaktadır!..\n\nSatıcınızla görüşerek bilgisayarınıza uygun "
                          "yazılımı kurmanız gerekmektedir.\n\n   Vardelon Sürüm: %1.%2\n"
                          "PC Yazılım Sürüm: %3.%4")
        .arg(probeMajor)
        .arg(probeMinor)
        .arg(quint8(expected.at(1)))
        .arg(quint8(expected.at(0)));
}

// Starts the simulator for one probe generation and keeps it for the test; a
// table-driven test starts a fresh one for each case.
class SimulatorFixture : public ::testing::Test {
protected:
    // Launches and then waits until the link has accepted the probe, so the device operations can
    // be called at once. A false result covers both a failed launch and an acceptance that did not
    // come within StartLimit.
    bool start(ProbeKind kind, const QByteArray& scenario = "{}",
               const QStringList& arguments = {}) {
        // The && skips the wait when the launch has failed, so such a failure is reported without
        // using up the time limit.
        return launch(kind, scenario, arguments) && probe->waitForAcceptance(StartLimit);
    }
    // Launching without waiting is separate for the test whose probe must not be accepted; calling
    // start() there would fail.
    bool launch(ProbeKind kind, const QByteArray& scenario, const QStringList& arguments) {
        // The old simulator is destroyed before the new one is built. Assigning over it would
        // construct the second while the first still existed. Clearing the prompt after this also
        // drops whatever the old probe's teardown may have shown, so each case counts its own
        // prompts from zero.
        probe.reset();
        prompt.shown.clear();
        probe = std::make_unique<SimulatedProbe>(
            kind, prompt, builtProgram(QStringLiteral("vardelon-probe-sim")));
        // Applied before the launch, so the delay is already set when the first packets come. A
        // test that wants another delay has to set holdBackMs before it calls start().
        probe->holdBackInputReports(holdBackMs);
        return probe->launch(scenario, arguments);
    }
    // Needs an earlier launch, since probe is null until then. Ask for the link again after every
    // start(), because that replaces the probe the reference came from.
    ProbeExchange& link() { return probe->link(); }
    // Unlike link(), this may be called with no probe and then gives an empty text. It returns
    // std::string because that is what the assertion messages can stream directly.
    std::string error() const { return probe ? probe->error().toStdString() : std::string(); }

    static constexpr int StartLimit = SimulatedProbe::StartLimitMs;
    // USB: how long the link's packets are held back (see HeldBackHidTransport).
    int holdBackMs = 0;
    // Declared before probe on purpose: members are destroyed in reverse order, so the prompt
    // handed to the probe outlives it.
    RecordingPrompt prompt;
    std::unique_ptr<SimulatedProbe> probe;
};

// The same test on both links.
class ProbeSimulatorTest : public SimulatorFixture,
                           public ::testing::WithParamInterface<ProbeKind> {
protected:
    // This overload hides the base class's start(), so the parameterized tests cannot name a
    // generation other than their parameter. The call inside has to be qualified, or it would look
    // up this function again.
    bool start(const QByteArray& scenario = "{}", const QStringList& arguments = {}) {
        return SimulatorFixture::start(GetParam(), scenario, arguments);
    }
    // Addresses and lengths are looked up for the generation under test, so one test body can
    // check both links without literal addresses.
    const ProbeMemoryMap& map() const { return ProbeMemoryMap::of(GetParam()); }
};

// The values are chosen so that mixed-up fields show: each number differs from the others, and 300
// and 70000 need more than one and two bytes.
TEST_P(ProbeSimulatorTest, StatusBlockReportsTheScenariosProbe) {
    ASSERT_TRUE(start(R"({"probeNumber": 300, "serialNumber": 12345, "counter": 70000,
        "tomList": [1, 2], "touchedToms": [7],
        "ring": {"start": 5000, "end": 6000, "read": 5090},
        "records": [{"date": "2014-06-15", "time": "08:00:00", "tom": 1},
                    {"date": "2014-06-15", "time": "08:10:00", "tom": 2}]})"))
        << error();
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link());
    ASSERT_EQ(status.code, 1);
    const ProbeStatus& s = status.value;
    EXPECT_EQ(s.raw.size(), map().statusLength);
    EXPECT_EQ(s.probeNumber, 300);
    EXPECT_EQ(s.serialNumber, 12345u);
    EXPECT_EQ(s.counter, 70000u);
    EXPECT_EQ(s.recordAreaStart, 5000u);
    EXPECT_EQ(s.recordAreaEnd, 6000u);
    EXPECT_EQ(s.readPointer, 5090u);
    // Records take 10 bytes and the read pointer names the last slot already read. From 5090 the
    // two records fill 5100 and 5110, which leaves the write pointer at 5120, the next slot to
    // fill.
    EXPECT_EQ(s.writePointer, 5120u);
    // The end pointer lies just past the last entry: with two entries, at indexes 0 and 1, it
    // equals the address of index 2.
    EXPECT_EQ(s.tomListEnd, map().tomListEntryAddress(2));
    // One touched TOM takes four bytes, so the pointer stands one entry past the start of the
    // buffer.
    EXPECT_EQ(s.touchedTomPointer, map().touchedTomBufferStart + 4);
    EXPECT_EQ(CountUnreadRecords(s), 2u);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(ProbeSimulatorTest, ClockIsReadAndSet) {
    // A stopped clock, so what is read back is exactly what was set.
    ASSERT_TRUE(start(R"({"clock": "2014-06-15 12:00:00", "clockRunning": false})")) << error();
    const ProbeResult<ProbeDateTime> initial = ReadProbeClock(link());
    ASSERT_EQ(initial.code, 1);
    EXPECT_EQ(initial.value.toDateTime(), at(2014, 6, 15, 12, 0, 0));
    EXPECT_EQ(initial.value.clockText(), QStringLiteral("15/06/2014 12:00:00"));

    // The first moment has a different value in every field, so two swapped fields would be
    // noticed. The other two are the last and the first second of the years 2000 to 2099.
    for (const QDateTime& moment :
         {at(2025, 2, 1, 10, 11, 12), at(2099, 12, 31, 23, 59, 59), at(2000, 1, 1, 0, 0, 0)}) {
        SCOPED_TRACE(moment.toString(Qt::ISODate).toStdString());
        ASSERT_EQ(SetProbeClock(link(), moment), 1);
        const ProbeResult<ProbeDateTime> read = ReadProbeClock(link());
        ASSERT_EQ(read.code, 1);
        EXPECT_EQ(read.value.toDateTime(), moment);
    }
}

TEST_P(ProbeSimulatorTest, ProbeNumberIsWrittenAndReadBack) {
    ASSERT_TRUE(start()) << error();
    // Both bytes must travel: numbers above 255 are common.
    for (quint16 number : {quint16(300), quint16(1337), quint16(65535), quint16(0)}) {
        SCOPED_TRACE(number);
        ASSERT_EQ(WriteProbeNumber(link(), number), 1);
        const ProbeResult<quint16> read = ReadProbeNumber(link());
        ASSERT_EQ(read.code, 1);
        EXPECT_EQ(read.value, number);
    }
    // The status block is a second way to read the number and must agree with the last write. The
    // expected 0 is the last value of the loop's list, so changing that list's end changes this
    // line too.
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link());
    ASSERT_EQ(status.code, 1);
    EXPECT_EQ(status.value.probeNumber, 0);
}

TEST_P(ProbeSimulatorTest, TomListIsTaughtAndReadBack) {
    ASSERT_TRUE(start()) << error();
    // The first value has four different bytes, which exposes a wrong byte order. 0xDEADBEEF and
    // 0xFFFFFFFF have the top bit set, which exposes a signed conversion.
    const QList<quint32> toms = {0x0012AB34, 0xDEADBEEF, 0x00000001, 0xFFFFFFFF};
    for (int i = 0; i < toms.size(); ++i)
        ASSERT_EQ(WriteTomListEntry(link(), i, toms.at(i)), 1) << i;
    // Writing entries and setting the length are separate operations. The length is what the end
    // pointer in the status block is checked against below.
    ASSERT_EQ(WriteTomListLength(link(), int(toms.size())), 1);

    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link());
    ASSERT_EQ(status.code, 1);
    EXPECT_EQ(status.value.tomListEnd, map().tomListEntryAddress(int(toms.size())));
    for (int i = 0; i < toms.size(); ++i) {
        const ProbeResult<quint32> entry = ReadTomListEntry(link(), i);
        ASSERT_EQ(entry.code, 1) << i;
        EXPECT_EQ(entry.value, toms.at(i)) << i;
    }
}

TEST_P(ProbeSimulatorTest, TouchedTomBufferIsReadAndCleared) {
    // A TOM given as a string is read as hexadecimal digits and one given as a number is taken as
    // it is, so this scenario mixes both forms.
    ASSERT_TRUE(start(R"({"touchedToms": ["0012AB34", 1, "FFFFFFFF"]})")) << error();
    const ProbeResult<QList<quint32>> buffer = ReadTouchedTomBuffer(link());
    ASSERT_EQ(buffer.code, 1);
    EXPECT_EQ(buffer.value, (QList<quint32>{0x0012AB34, 1, 0xFFFFFFFF}));
    const ProbeResult<quint32> last = ReadLastTouchedTom(link());
    ASSERT_EQ(last.code, 1);
    // The displayed form has twelve digits, so the eight hexadecimal digits of a 32-bit value get
    // four zeros in front.
    EXPECT_EQ(FormatTomId(last.value), QStringLiteral("0000FFFFFFFF"));

    ASSERT_EQ(ClearTouchedTomBuffer(link()), 1);
    const ProbeResult<QList<quint32>> empty = ReadTouchedTomBuffer(link());
    ASSERT_EQ(empty.code, 1);
    EXPECT_TRUE(empty.value.isEmpty());
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link());
    ASSERT_EQ(status.code, 1);
    // A pointer equal to the buffer's start is what makes the buffer empty; compare start + 4 for
    // a single entry in the status test.
    EXPECT_EQ(status.value.touchedTomPointer, map().touchedTomBufferStart);
    // Clearing moves only the pointer: an empty buffer's "last" TOM is its first slot.
    const ProbeResult<quint32> first = ReadLastTouchedTom(link());
    ASSERT_EQ(first.code, 1);
    EXPECT_EQ(first.value, 0x0012AB34u);
}

// What one record must decode to. The time is kept as display text, day first with dots, to be
// compared directly with zamanText().
struct ExpectedRecord {
    QString zaman;
    PatrolRecord::Kind kind;
    quint32 tom;
};

// One ring layout with the slots to be read and the records they hold. Both lists are in reading
// order, so the same index in each refers to the same record.
struct RingCase {
    const char* name;
    QByteArray scenario;
    QList<quint32> addresses; // reading order
    QList<ExpectedRecord> records;
};

TEST_P(ProbeSimulatorTest, UnreadRecordsAreReadInRingOrderAndMarkedRead) {
    // The end address is exclusive: a ring from 4000 to 4050 has five slots, the last at 4040.
    // With the read pointer at 4020, reading takes 4030 and 4040, then wraps to 4000 and 4010. The
    // dates there repeat and even run backwards, from 2014 to 2013, so the order can only come
    // from the ring. The kind 96 in the last case must come back as not interpreted, with its date
    // and TOM still readable.
    const RingCase cases[] = {
        {"wrapped: two slots up to the end, two from the start",
         R"({"ring": {"start": 4000, "end": 4050, "read": 4020}, "records": [
             {"date": "2009-12-31", "time": "23:59:58", "tom": "0012AB34"},
             {"date": "2009-12-31", "time": "23:59:58", "kind": "metal", "tom": 5},
             {"date": "2014-01-02", "time": "00:00:01", "kind": "many", "tom": 0},
             {"date": "2013-04-25", "time": "14:30:05", "tom": "FFFFFFFF"}]})",
         {4030, 4040, 4000, 4010},
         {{"31.12.2009 23:59:58", PatrolRecord::Kind::TomTouched, 0x0012AB34},
          {"31.12.2009 23:59:58", PatrolRecord::Kind::MetalContact, 5},
          {"02.01.2014 00:00:01", PatrolRecord::Kind::ManyUndefinedToms, 0},
          {"25.04.2013 14:30:05", PatrolRecord::Kind::TomTouched, 0xFFFFFFFF}}},
        {"read pointer on the last slot: reading starts at the start",
         R"({"ring": {"start": 4000, "end": 4050, "read": 4040}, "records": [
             {"date": "2020-02-29", "time": "06:07:08", "tom": 1},
             {"date": "2099-01-01", "time": "00:00:00", "tom": 2}]})",
         {4000, 4010},
         {{"29.02.2020 06:07:08", PatrolRecord::Kind::TomTouched, 1},
          {"01.01.2099 00:00:00", PatrolRecord::Kind::TomTouched, 2}}},
        {"a new ring read from its start",
         R"({"ring": {"start": 5000, "end": 6000}, "records": [
             {"date": "2014-06-15", "time": "08:00:00", "tom": 10},
             {"date": "2014-06-15", "time": "08:10:00", "tom": 11},
             {"date": "2014-06-15", "time": "08:20:00", "kind": 96, "tom": 12}]})",
         {5000, 5010, 5020},
         {{"15.06.2014 08:00:00", PatrolRecord::Kind::TomTouched, 10},
          {"15.06.2014 08:10:00", PatrolRecord::Kind::TomTouched, 11},
          {"15.06.2014 08:20:00", PatrolRecord::Kind::NotInterpreted, 12}}},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start(c.scenario)) << error();
        const ProbeResult<ProbeStatus> status = ReadProbeStatus(link());
        ASSERT_EQ(status.code, 1);
        // Stops the test on a wrong count, since the slot-by-slot comparison below would mean
        // little.
        ASSERT_EQ(CountUnreadRecords(status.value), quint32(c.records.size()));
        const QList<quint32> order = RecordRing(status.value).readingOrder();
        EXPECT_EQ(order, c.addresses);
        // The order was only compared with EXPECT, so its length may still differ here. Bounding
        // the loop by both lists keeps the at() calls in range and lets the remaining records be
        // reported.
        for (int i = 0; i < order.size() && i < c.records.size(); ++i) {
            const ProbeResult<PatrolRecord> record = ReadPatrolRecord(link(), order.at(i));
            ASSERT_EQ(record.code, 1) << i;
            EXPECT_EQ(record.value.zamanText(), c.records.at(i).zaman) << i;
            EXPECT_EQ(record.value.kind(), c.records.at(i).kind) << i;
            EXPECT_EQ(record.value.tomValue(), c.records.at(i).tom) << i;
        }

        // Marking works from the status read before the records, not from a new one. It may move
        // the read side only, which the unchanged write pointer checks below.
        ASSERT_EQ(MarkAllRecordsRead(link(), status.value), 1);
        const ProbeResult<ProbeStatus> after = ReadProbeStatus(link());
        ASSERT_EQ(after.code, 1);
        EXPECT_EQ(CountUnreadRecords(after.value), 0u);
        EXPECT_EQ(after.value.writePointer, status.value.writePointer);
        EXPECT_TRUE(prompt.shown.isEmpty());
    }
}

TEST_P(ProbeSimulatorTest, RecordDatesTravelAsBcdOnSerialAndBinaryOnUsb) {
    ASSERT_TRUE(start(R"({"records": [
        {"date": "2009-12-31", "time": "23:59:58", "kind": "metal", "tom": "0012AB34"}]})"))
        << error();
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link());
    ASSERT_EQ(status.code, 1);
    ASSERT_EQ(CountUnreadRecords(status.value), 1u);
    // Reading the first unread address makes sense only because the count was just asserted to be
    // 1.
    const ProbeResult<PatrolRecord> record =
        ReadPatrolRecord(link(), RecordRing(status.value).firstUnreadAddress());
    ASSERT_EQ(record.code, 1);
    // The month byte carries the metal-contact kind in bit 5 on both generations.
    const QByteArray dateBytes = GetParam() == ProbeKind::Serial
                                     ? QByteArray::fromHex("313209235958")
                                     : QByteArray::fromHex("1f2c09173b3a");
    EXPECT_EQ(record.value.raw().left(6).toHex(), dateBytes.toHex());
    // The TOM follows the six date bytes, low byte first, and is the same on both links. Comparing
    // everything after byte 6 also fixes the record's length at 10 bytes.
    EXPECT_EQ(record.value.raw().mid(6).toHex(), QByteArrayLiteral("34ab1200"));
    EXPECT_EQ(record.value.kind(), PatrolRecord::Kind::MetalContact);
    EXPECT_EQ(record.value.zamanText(), QStringLiteral("31.12.2009 23:59:58"));
    EXPECT_EQ(record.value.tomId(), QStringLiteral("00000012AB34"));
}

INSTANTIATE_TEST_SUITE_P(Links, ProbeSimulatorTest,
                         ::testing::Values(ProbeKind::Serial, ProbeKind::Usb),
                         [](const ::testing::TestParamInfo<ProbeKind>& info) {
                             // The text becomes the end of the test's name, as in
                             // Links/ProbeSimulatorTest.ClockIsReadAndSet/Serial, and GoogleTest
                             // accepts only letters, digits and underscores there.
                             return info.param == ProbeKind::Serial ? "Serial" : "Usb";
                         });

// For checks that reach the serial exchange itself through probe->serial() or use faults of the
// serial line.
class SerialSimulatorTest : public SimulatorFixture {};

TEST_F(SerialSimulatorTest, VersionCheckComparesMajorVersionAndTextOnly) {
    const QByteArray expected = expectedIdentification();
    const int minor = quint8(expected.at(0));
    const int major = quint8(expected.at(1));
    struct Case {
        const char* name;
        QByteArray scenario;
        QStringList arguments;
        int result;
        QString message; // empty: none
    };
    // A passed check gives 1, a mismatch -50 and a warning. Adding 1 modulo 256 keeps a changed
    // version within a byte and still different: 255 becomes 0. In the last case the warning shows
    // the program's own version on both lines, because only the text differs.
    const Case cases[] = {
        {"same identification", "{}", {}, 1, {}},
        {"another minor version",
         QStringLiteral(R"({"version": {"minor": %1}})").arg((minor + 1) % 256).toUtf8(),
         {},
         1,
         {}},
        {"another major version",
         "{}",
         {QStringLiteral("--wrong-major")},
         -50,
         versionMismatchText((major + 1) % 256, minor)},
        {"another identification text",
         "{}",
         {QStringLiteral("--wrong-text")},
         -50,
         versionMismatchText(major, minor)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(start(ProbeKind::Serial, c.scenario, c.arguments)) << error();
        EXPECT_EQ(probe->serial().checkVersion(), c.result);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompt.shown.isEmpty());
            // The operation goes on after a passed check.
            EXPECT_TRUE(probe->serial().port().isOpen());
            EXPECT_EQ(ReadProbeStatus(link()).code, 1);
            continue;
        }
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text, c.message);
        EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Sürüm Uyuşmazlığı"));
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
        // A mismatch closes the port, while a passed check leaves it open for the operation that
        // follows.
        EXPECT_FALSE(probe->serial().port().isOpen());
    }
}

// Noise before the answers and wrong checksums cost retries, never the result.
TEST_F(SerialSimulatorTest, LineFaultsAreOvercomeByRetries) {
    // Each fault is tried alone first, then both together with more noise and more frequent bad
    // checksums.
    const QList<QStringList> faults = {
        {QStringLiteral("--noise"), QStringLiteral("7")},
        {QStringLiteral("--bad-checksum-every"), QStringLiteral("3")},
        {QStringLiteral("--noise"), QStringLiteral("40"), QStringLiteral("--bad-checksum-every"),
         QStringLiteral("2"), QStringLiteral("--seed"), QStringLiteral("99")},
    };
    // TOM and time both follow from the record's index: index 2 has TOM 3 and 08:20. A record read
    // from the wrong slot or read twice is therefore noticed.
    const QByteArray scenario = R"({"probeNumber": 300, "records": [
        {"date": "2014-06-15", "time": "08:00:00", "tom": 1},
        {"date": "2014-06-15", "time": "08:10:00", "tom": 2},
        {"date": "2014-06-15", "time": "08:20:00", "tom": 3}]})";
    for (const QStringList& arguments : faults) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        ASSERT_TRUE(start(ProbeKind::Serial, scenario, arguments)) << error();
        const ProbeResult<ProbeStatus> status = ReadProbeStatus(link());
        ASSERT_EQ(status.code, 1);
        EXPECT_EQ(status.value.probeNumber, 300);
        ASSERT_EQ(CountUnreadRecords(status.value), 3u);
        const QList<quint32> order = RecordRing(status.value).readingOrder();
        for (int i = 0; i < order.size(); ++i) {
            const ProbeResult<PatrolRecord> record = ReadPatrolRecord(link(), order.at(i));
            ASSERT_EQ(record.code, 1) << i;
            EXPECT_EQ(record.value.tomValue(), quint32(i + 1));
            // The minutes are padded to two digits with zeros, so index 0 gives 08:00 and not
            // 08:0.
            EXPECT_EQ(record.value.zamanText(),
                      QStringLiteral("15.06.2014 08:%1:00").arg(10 * i, 2, 10, QLatin1Char('0')));
        }
        // Writes have to survive the same faults, so the number is changed and then read back over
        // the faulty line.
        EXPECT_EQ(WriteProbeNumber(link(), 1337), 1);
        EXPECT_EQ(ReadProbeNumber(link()).value, 1337);
        EXPECT_TRUE(prompt.shown.isEmpty());
    }
}

class UsbSimulatorTest : public SimulatorFixture {};

TEST_F(UsbSimulatorTest, BatteryLevelFollowsTheVoltage) {
    // One millivolt separates 4201, which counts as full, from 4200, which gives 91. At 3650 the
    // level reaches 0 and must stay there for lower voltages instead of going negative.
    const struct {
        int milliVolts;
        int level;
    } cases[] = {{4201, 100}, {4200, 91}, {3650, 0}, {3649, 0}, {3599, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milliVolts);
        ASSERT_TRUE(
            start(ProbeKind::Usb,
                  QStringLiteral(R"({"batteryMillivolts": %1})").arg(c.milliVolts).toUtf8()))
            << error();
        const ProbeResult<ProbeStatus> status = ReadProbeStatus(link());
        ASSERT_EQ(status.code, 1);
        EXPECT_EQ(status.value.batteryMilliVolts, c.milliVolts);
        EXPECT_EQ(status.value.batteryLevel(), c.level);
    }
}

TEST_F(UsbSimulatorTest, AWrongAcceptanceTextLeavesTheProbeUnaccepted) {
    // Uses launch() because start() would treat the missing acceptance as a failure.
    ASSERT_TRUE(launch(ProbeKind::Usb, "{}", {QStringLiteral("--wrong-accept")})) << error();
    // Twice the handshake's limit: the answer came long before, and was refused.
    EXPECT_FALSE(probe->waitForAcceptance(2 * UsbLink::HandshakeLimit));
    EXPECT_EQ(probe->acceptances(), 0);
    EXPECT_TRUE(probe->usb().hasProbe()) << "taken by its identifiers, then refused";
    EXPECT_FALSE(UsbConnected);
    EXPECT_TRUE(prompt.shown.isEmpty()) << "a refused handshake is silent";
    // Asked last because it is handed the same prompt, which had to be found empty first.
    EXPECT_TRUE(UsbDeviceMissing(prompt)) << "so the windows send it no commands";
}

// Answers the link cannot take fail every attempt; the third failure is told.
TEST_F(UsbSimulatorTest, AnswersThatNeverFitFailTheExchange) {
    struct Case {
        const char* name;
        QStringList arguments;
        int holdBackMs;
        // Takes the link as a parameter because the table is built before any simulator runs, and
        // each start() brings a new link.
        std::function<int(ProbeExchange&)> operation;
    };
    const Case cases[] = {
        {"acknowledgement other than Komut OK",
         {QStringLiteral("--wrong-ack")},
         0,
         [](ProbeExchange& link) { return WriteProbeNumber(link, 300); }},
        // More packets queued than the answer has make the wait run into its
        // limit, three times. Held back so they are queued together: otherwise
        // the link may find the answer complete before the extra packet arrives
        // and rightly take it.
        {"an extra packet after every answer",
         {QStringLiteral("--extra-packets"), QStringLiteral("1")},
         200,
         [](ProbeExchange& link) { return ReadProbeStatus(link).code; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before start(), which passes the delay on to the new probe. Setting it in
        // every round also takes back the delay of an earlier case.
        holdBackMs = c.holdBackMs;
        ASSERT_TRUE(start(ProbeKind::Usb, "{}", c.arguments)) << error();
        EXPECT_EQ(c.operation(link()), -2);
        // Exactly one prompt, although the exchange was tried three times: the failures before the
        // last are silent.
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text, UsbFailureText);
        EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Haberleşme Hatası"));
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
    }
}

TEST_F(UsbSimulatorTest, UnpluggingFailsTheNextExchange) {
    // Out after the first answer, and not back during the test.
    ASSERT_TRUE(start(ProbeKind::Usb, R"({"probeNumber": 42})",
                      {QStringLiteral("--unplug-after"), QStringLiteral("1"),
                       QStringLiteral("--replug-after"), QStringLiteral("60000")}))
        << error();
    // Uses up the one answer the probe gives before it is unplugged. The handshake in start() does
    // not count as that answer, or this read would fail.
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link());
    ASSERT_EQ(status.code, 1);
    EXPECT_EQ(status.value.probeNumber, 42);

    const int next = ReadProbeNumber(link()).code;
    // Either code is right, depending on whether the link has noticed the unplugging when the read
    // begins.
    EXPECT_TRUE(next == -1 || next == -2) << next;
    // The unplugging may reach the link only after the failed write.
    EXPECT_TRUE(waitUntil([] { return !UsbConnected; }));
    // Checked without a further wait, so the link must have let go of the probe by the time the
    // flag is seen to be false.
    EXPECT_FALSE(probe->usb().hasProbe());
}

} // namespace
