// Scenario files: what the reader accepts and refuses, and how the loader lays
// a scenario out in the probe's memories.
#include "core/AppError.h"
#include "core/Clock.h"
#include "device/ProbeCommand.h"
#include "device/ProbeStatus.h"
#include "device/RecordRing.h"
#include "sim/FirmwareModel.h"
#include "sim/ScenarioLoader.h"
#include "sim/ScenarioReader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Int parameters let bytes such as 0xEF stand in the lists without casts; the conversion to char
// keeps the low eight bits.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (const int value : values)
        out.append(char(value));
    return out;
}

// Gives the reader's refusal as text. For accepted input it returns a marker that matches none of
// the expected messages, so a case that should have been refused fails and prints that marker.
QString readError(const QByteArray& json) {
    try {
        ScenarioReader::read(json);
    } catch (const AppError& error) {
        return error.message();
    }
    return QStringLiteral("(kabul edildi)");
}

// Goes through both steps, reading and loading, and catches a refusal from either. The model is
// new on each call, so nothing that a refused scenario had already written reaches the next case.
QString loadError(ProbeKind kind, const QByteArray& json) {
    FirmwareModel model(kind);
    try {
        ScenarioLoader::apply(ScenarioReader::read(json), model);
    } catch (const AppError& error) {
        return error.message();
    }
    return QStringLiteral("(kabul edildi)");
}

// Sets the keys in one file, with values picked to tell apart the ways of writing a number: TOMs
// as hex text and as JSON numbers, a kind as a word and as its bits, hex in both letter cases.
TEST(ScenarioReaderTest, ReadsEveryKey) {
    const SimScenario scenario = ScenarioReader::read(R"({
        "records": [{"date": "2009-12-31", "time": "23:59:58", "kind": "metal",
                     "tom": "0012AB34", "address": 4000},
                    {"date": "2010-01-01", "time": "00:00:01", "tom": 305419896, "kind": 96}],
        "tomList": ["00000012AB34", "0x1"], "touchedToms": [7],
        "probeNumber": 300, "serialNumber": 4000000000, "batteryMillivolts": 3650,
        "counter": 17,
        "ring": {"start": 4000, "end": 5000, "read": 4990, "write": 4010},
        "clock": "2014-06-15 12:00:00", "clockRunning": false,
        "version": {"minor": 1, "major": 4, "text": "BASKA"},
        "memory": [{"area": "data", "address": 40, "hex": "0A0b"}],
        "sleepAfterMs": 0,
        "faults": {"noiseBytes": 5, "noise": "00FF", "badChecksumEvery": 3,
                   "silentAfter": 2, "silentWakeup": true, "unplugAfter": 0,
                   "replugAfterMs": 50, "acceptText": "YANLIS!!", "extraPackets": 1,
                   "wrongAcknowledgement": true}
    })");
    // ASSERT, because at() on a list that came out too short would stop the whole test program
    // instead of failing this test.
    ASSERT_EQ(scenario.records.size(), 2);
    const SimRecord& first = scenario.records.at(0);
    EXPECT_EQ(first.time, QDateTime(QDate(2009, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(first.kindBits, 0x20);
    EXPECT_EQ(first.tom, 0x0012AB34u);
    EXPECT_EQ(first.address, 4000u);
    // The file's 96 is 0x60, the bits of "metal" (0x20) and "many" (0x40) together.
    EXPECT_EQ(scenario.records.at(1).kindBits, 0x60);
    // A TOM given as a JSON number is decimal: 305419896 is 0x12345678. Given as text it is
    // hexadecimal.
    EXPECT_EQ(scenario.records.at(1).tom, 0x12345678u);
    // An address left out stays unset rather than becoming 0, which would be a real place in
    // memory; the loader then chooses the next slot.
    EXPECT_FALSE(scenario.records.at(1).address);
    // The value counts, not the number of digits: twelve digits with leading zeros still fit 32
    // bits, and the prefix 0x is accepted.
    EXPECT_EQ(scenario.tomList, (QList<quint32>{0x0012AB34, 1}));
    EXPECT_EQ(scenario.touchedToms, QList<quint32>{7});
    EXPECT_EQ(scenario.probeNumber, 300);
    // Above 2147483647, so a detour through a signed 32-bit int would spoil it.
    EXPECT_EQ(scenario.serialNumber, 4000000000u);
    EXPECT_EQ(scenario.batteryMillivolts, 3650);
    EXPECT_EQ(scenario.counter, 17u);
    EXPECT_EQ(scenario.ring.start, 4000u);
    EXPECT_EQ(scenario.ring.end, 5000u);
    // The read pointer lies on the ring's last slot and the write pointer behind it, near the
    // start: a wrapped ring, which the reader must take as given.
    EXPECT_EQ(scenario.ring.readPointer, 4990u);
    EXPECT_EQ(scenario.ring.writePointer, 4010u);
    EXPECT_EQ(scenario.clockStart, QDateTime(QDate(2014, 6, 15), QTime(12, 0)));
    EXPECT_FALSE(scenario.clockRunning);
    EXPECT_EQ(scenario.version.minor, 1);
    EXPECT_EQ(scenario.version.major, 4);
    EXPECT_EQ(scenario.version.text, QByteArrayLiteral("BASKA"));
    ASSERT_EQ(scenario.patches.size(), 1);
    EXPECT_FALSE(scenario.patches.at(0).control);
    EXPECT_EQ(scenario.patches.at(0).bytes, bytes({0x0A, 0x0B}));
    EXPECT_EQ(scenario.sleepAfterMs, 0);
    const SimFaults& faults = scenario.faults;
    EXPECT_EQ(faults.noiseBytes, 5);
    EXPECT_EQ(faults.noise, bytes({0x00, 0xFF}));
    EXPECT_EQ(faults.badChecksumEvery, 3);
    EXPECT_EQ(faults.silentAfter, 2);
    EXPECT_TRUE(faults.silentWakeup);
    EXPECT_EQ(faults.unplugAfter, 0);
    EXPECT_EQ(faults.replugAfterMs, 50);
    EXPECT_EQ(faults.acceptText, QByteArrayLiteral("YANLIS!!"));
    EXPECT_EQ(faults.extraPackets, 1);
    EXPECT_TRUE(faults.wrongAcknowledgement);
}

// Values left out must be recognisable as unset, because the loader fills them in itself; for the
// probe number that is DefaultProbeNumber, as the empty-ring test below shows.
TEST(ScenarioReaderTest, AnEmptyObjectKeepsEveryDefault) {
    const SimScenario scenario = ScenarioReader::read("{}");
    EXPECT_TRUE(scenario.records.isEmpty());
    EXPECT_FALSE(scenario.probeNumber);
    EXPECT_FALSE(scenario.clockStart);
    EXPECT_TRUE(scenario.clockRunning);
    EXPECT_FALSE(scenario.faults.silentAfter);
}

// Many rows lie just past a limit: 65536 for 16 bits, 16777216 for the three-byte counter, hex
// 100000000 for a 32-bit TOM, 25 characters for a 24-character text. Others have the right shape
// but no meaning, such as 30 February. A kind of 16 is refused too: that bit is part of the month,
// whose BCD tens digit is 0x10.
TEST(ScenarioReaderTest, RefusesBadFilesNamingTheCause) {
    const struct {
        const char* json;
        // A fragment of the expected message. Where a key is at fault it includes the full path,
        // such as records[0].tom, so the test also holds the reader to naming the exact place.
        const char* message;
    } cases[] = {
        {"", "geçerli bir JSON değil"},
        {"{\"probeNumber\": 1,}", "geçerli bir JSON değil"},
        {"[1, 2]", "\"kök\" bir JSON nesnesi olmalı"},
        {"{\"probeNumbr\": 1}", "bilinmeyen anahtar: \"probeNumbr\""},
        {"{\"faults\": {\"noize\": 1}}", "bilinmeyen anahtar: \"faults.noize\""},
        {"{\"probeNumber\": 65536}", "\"probeNumber\" 0 ile 65535 arasında"},
        {"{\"probeNumber\": -1}", "\"probeNumber\" 0 ile 65535 arasında"},
        {"{\"probeNumber\": 1.5}", "\"probeNumber\" 0 ile 65535 arasında"},
        {"{\"probeNumber\": \"12\"}", "\"probeNumber\" 0 ile 65535 arasında"},
        {"{\"counter\": 16777216}", "\"counter\" 0 ile 16777215 arasında"},
        {"{\"records\": {}}", "\"records\" bir JSON dizisi olmalı"},
        {"{\"records\": [5]}", "\"records[0]\" bir JSON nesnesi olmalı"},
        {"{\"records\": [{\"date\": \"2009-12-31\", \"time\": \"23:59:58\"}]}",
         "\"records[0].tom\" eksik"},
        {"{\"records\": [{\"date\": \"1999-12-31\", \"time\": \"23:59:58\", \"tom\": 1}]}",
         "\"records[0].date\" 2000-2099"},
        {"{\"records\": [{\"date\": \"2009-02-30\", \"time\": \"23:59:58\", \"tom\": 1}]}",
         "\"records[0].date\" 2000-2099"},
        {"{\"records\": [{\"date\": \"2009-12-31\", \"time\": \"24:00:00\", \"tom\": 1}]}",
         "\"records[0].time\" ss:dd:nn"},
        {"{\"records\": [{\"date\": \"2009-12-31\", \"time\": \"23:59:58\", \"tom\": 1, "
         "\"kind\": 16}]}",
         "\"records[0].kind\""},
        {"{\"records\": [{\"date\": \"2009-12-31\", \"time\": \"23:59:58\", \"tom\": 1, "
         "\"kind\": \"wood\"}]}",
         "\"records[0].kind\""},
        {"{\"tomList\": [\"12G4\"]}", "\"tomList[0]\" bir TOM değeri"},
        {"{\"tomList\": [\"100000000\"]}", "\"tomList[0]\" bir TOM değeri"},
        {"{\"touchedToms\": [\"\"]}", "\"touchedToms[0]\" bir TOM değeri"},
        {"{\"touchedToms\": [4294967296]}", "\"touchedToms[0]\" 0 ile 4294967295"},
        {"{\"clock\": \"15.06.2014 12:00:00\"}", "\"clock\" 2000-2099"},
        {"{\"clockRunning\": 1}", "\"clockRunning\" true ya da false"},
        {"{\"version\": {\"text\": \"VARDELON SERI KALEM V3.0X\"}}",
         "\"version.text\" en çok 24 ASCII"},
        {"{\"version\": {\"text\": \"ŞİŞLİ\"}}", "\"version.text\" en çok 24 ASCII"},
        {"{\"memory\": [{\"area\": \"flash\", \"hex\": \"00\"}]}",
         "\"memory[0].area\" \"control\" ya da \"data\""},
        {"{\"memory\": [{\"area\": \"data\", \"hex\": \"0\"}]}", "\"memory[0].hex\" çift sayıda"},
        {"{\"faults\": {\"acceptText\": \"KABUL EDILDI\"}}", "\"faults.acceptText\" en çok 8"},
        {"{\"faults\": {\"noise\": \"zz\"}}", "\"faults.noise\" çift sayıda"},
    };
    for (const auto& c : cases) {
        const QString message = readError(c.json);
        // The fragments are UTF-8 in the source and contain Turkish letters, so they must be
        // decoded as UTF-8 before they are compared.
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message)))
            << c.json << "\n  -> " << message.toStdString();
    }
}

TEST(ScenarioReaderTest, AMissingFileIsNamed) {
    // A directory created for this test alone, so the file name in it cannot exist by chance.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("yok.json"));
    try {
        ScenarioReader::readFile(path);
        // Reached only if nothing was thrown; without it the test would pass when the reader
        // quietly accepted a missing file.
        FAIL() << "a missing file was read";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
    }
}

// The status fields at the offsets the program reads them from.
struct StatusCase {
    ProbeKind kind;
    // Offsets into the control memory, except width and serialWidth, which are the byte counts of
    // the ring pointers and of the serial number. A battery offset of -1 means that the serial
    // probe's block has no such field, and its check is skipped.
    int pointer, counter, battery, write, read, end, tomEnd, start, number, serial, width,
        serialWidth, touchedStart;
};

// Holds the application clock at a known moment, so a probe clock moves only when a test moves
// clock_.
class ScenarioLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { setAppClock(&clock_); }
    // Must run before clock_ goes out of existence with the fixture, since SetUp handed out its
    // address.
    void TearDown() override { setAppClock(nullptr); }

    FixedClock clock_{QDateTime(QDate(2014, 6, 15), QTime(12, 0))};
};

TEST_F(ScenarioLoaderTest, StatusBlockHoldsTheScenarioAtEachGenerationsOffsets) {
    const StatusCase cases[] = {
        {ProbeKind::Serial, 0, 1, -1, 9, 11, 13, 18, 20, 22, 25, 2, 2, 31},
        {ProbeKind::Usb, 0, 1, 9, 11, 15, 19, 26, 30, 34, 37, 4, 4, 93},
    };
    // The values fit both probes, so one scenario serves both rows: 54321 still goes into the
    // serial probe's two-byte field, and the ring lies below 64 KiB.
    const SimScenario scenario = ScenarioReader::read(R"({
        "records": [{"date": "2014-06-01", "time": "08:00:00", "tom": 1},
                    {"date": "2014-06-01", "time": "08:10:00", "tom": 2}],
        "tomList": [10, 11, 12], "touchedToms": [5, 6],
        "probeNumber": 300, "serialNumber": 54321, "batteryMillivolts": 3649,
        "counter": 70000, "ring": {"start": 5000, "end": 6000}
    })");
    for (const StatusCase& c : cases) {
        FirmwareModel model(c.kind);
        ScenarioLoader::apply(scenario, model);
        const ProbeMemory& m = model.controlMemory();
        // Where the TOM list begins in data memory: at 0 on the serial probe, at 256 on the USB
        // probe. Three TOMs of four bytes end it at base + 12.
        const quint32 base = c.kind == ProbeKind::Serial ? 0 : 256;
        SCOPED_TRACE(c.kind == ProbeKind::Serial ? "serial" : "usb");
        // The one-byte pointer holds the next free place in the touched-TOM buffer. Two TOMs take
        // eight bytes, so it is 39 on the serial probe and 101 on the USB probe.
        EXPECT_EQ(m.readLittleEndian(c.pointer, 1), quint32(c.touchedStart + 8));
        // 70000 is 0x011170 and needs the third byte; a two-byte counter would give 4464.
        EXPECT_EQ(m.readLittleEndian(c.counter, 3), 70000u);
        if (c.battery >= 0) {
            EXPECT_EQ(m.readLittleEndian(c.battery, 2), 3649u);
        }
        // Two records of ten bytes from 5000 put the write pointer on the next free slot, 5020.
        EXPECT_EQ(m.readLittleEndian(c.write, c.width), 5020u);
        // No read pointer was given, so it lies one slot below the start: the slot after it, 5000,
        // is the first unread one.
        EXPECT_EQ(m.readLittleEndian(c.read, c.width), 4990u);
        EXPECT_EQ(m.readLittleEndian(c.end, c.width), 6000u);
        EXPECT_EQ(m.readLittleEndian(c.tomEnd, c.width), base + 12);
        EXPECT_EQ(m.readLittleEndian(c.start, c.width), 5000u);
        EXPECT_EQ(m.readLittleEndian(c.number, 2), 300u);
        EXPECT_EQ(m.readLittleEndian(c.serial, c.serialWidth), 54321u);
        EXPECT_EQ(m.readLittleEndian(c.touchedStart, 4), 5u);
        EXPECT_EQ(m.readLittleEndian(c.touchedStart + 4, 4), 6u);
        // The third TOM lies eight bytes into the list, after two entries of four bytes.
        EXPECT_EQ(model.dataMemory().readLittleEndian(base + 8, 4), 12u);
    }
}

// A record is ten bytes: day, month, two-digit year, hour, minute, second, then the TOM with its
// low byte first, so 0012AB34 is stored as 34 AB 12 00.
TEST_F(ScenarioLoaderTest, RecordsAreBcdOnTheSerialProbeAndBinaryOnTheUsbProbe) {
    const SimScenario scenario = ScenarioReader::read(R"({
        "ring": {"start": 1000, "end": 2000},
        "records": [{"date": "2009-12-31", "time": "23:59:58", "tom": "0012AB34"},
                    {"date": "2009-12-31", "time": "23:59:58", "tom": 1, "kind": "metal"},
                    {"date": "2025-03-07", "time": "06:05:04", "tom": 2, "kind": "many"}]
    })");
    const struct {
        // The kind shares the month's byte. Months stay below 0x20 in BCD as in binary, which
        // leaves 0x20 and 0x40 free: a metal record in December is 0x12 | 0x20 = 0x32 on the
        // serial probe and 12 | 0x20 = 44 on the USB probe.
        ProbeKind kind;
        QByteArray first, second, third;
    } cases[] = {
        {ProbeKind::Serial, bytes({0x31, 0x12, 0x09, 0x23, 0x59, 0x58, 0x34, 0xAB, 0x12, 0x00}),
         bytes({0x31, 0x32, 0x09, 0x23, 0x59, 0x58, 1, 0, 0, 0}),
         bytes({0x07, 0x43, 0x25, 0x06, 0x05, 0x04, 2, 0, 0, 0})},
        {ProbeKind::Usb, bytes({31, 12, 9, 23, 59, 58, 0x34, 0xAB, 0x12, 0x00}),
         bytes({31, 12 | 0x20, 9, 23, 59, 58, 1, 0, 0, 0}),
         bytes({7, 3 | 0x40, 25, 6, 5, 4, 2, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        FirmwareModel model(c.kind);
        ScenarioLoader::apply(scenario, model);
        EXPECT_EQ(model.dataMemory().read(1000, 10), c.first);
        EXPECT_EQ(model.dataMemory().read(1010, 10), c.second);
        EXPECT_EQ(model.dataMemory().read(1020, 10), c.third);
    }
}

// The unread count as the program works it out from the status block.
quint32 unreadCount(quint32 start, quint32 end, quint32 read, quint32 write) {
    // The first unread slot follows the read pointer. The comparison is strict: in a ring
    // 1000-1100 a read pointer of 1095 leads to the start, while 1090 gives 1100, the end itself,
    // and the last return still counts that correctly.
    const quint32 first = read + 10 > end ? start : read + 10;
    // Equal pointers mean empty, so a completely full ring could not be told from an empty one. A
    // ring of three slots therefore takes two unread records at most, as the refusal test below
    // expects.
    if (write == first)
        return 0;
    if (write > first)
        return (write - first) / 10;
    // Wrapped: the slots from first to the end plus those from the start to write. With read 1070
    // and write 1020 that is (1100 - 1080 + 1020 - 1000) / 10 = 4.
    return (end - first + write - start) / 10;
}

TEST_F(ScenarioLoaderTest, RecordsWrapAroundTheRingAfterTheReadPointer) {
    // The ring has ten slots, 1000 to 1090. In each row four records begin on the slot after the
    // read pointer, and write is the slot after the last of them; after 1090 that is 1000 again,
    // not 1100.
    const struct {
        const char* name;
        // 1095 is no slot of this ring: a further ten bytes would pass the end, so the records
        // begin at the start.
        quint32 read;
        QList<quint32> addresses;
        quint32 write;
    } cases[] = {
        {"wrapped", 1070, {1080, 1090, 1000, 1010}, 1020},
        {"read pointer on the last slot", 1090, {1000, 1010, 1020, 1030}, 1040},
        {"read pointer past the end", 1095, {1000, 1010, 1020, 1030}, 1040},
        {"from the start", 990, {1000, 1010, 1020, 1030}, 1040},
        {"ending on the last slot", 1050, {1060, 1070, 1080, 1090}, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimScenario scenario;
        // The last field stays unset so that the loader has to work out the write pointer, which
        // is what this test checks.
        scenario.ring = {1000, 1100, c.read, {}};
        // Minutes 0 to 3 and TOMs 1 to 4 make the records distinct, so one in the wrong slot is
        // noticed.
        for (int i = 0; i < 4; ++i)
            scenario.records.append(
                {QDateTime(QDate(2014, 6, 1), QTime(8, i)), 0, quint32(i + 1), {}});
        FirmwareModel model(ProbeKind::Usb);
        ScenarioLoader::apply(scenario, model);
        // The TOM begins six bytes into a record, after the date and time.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(model.dataMemory().readLittleEndian(c.addresses.at(i) + 6, 4), quint32(i + 1))
                << "record " << i;
        // On the USB probe the write pointer is at offset 11 and the read pointer at 15, four
        // bytes each.
        EXPECT_EQ(model.controlMemory().readLittleEndian(11, 4), c.write);
        EXPECT_EQ(model.controlMemory().readLittleEndian(15, 4), c.read);
        // Checks the pointers against each other: whatever the wrap, a host working from them must
        // arrive at the four records that were laid down.
        EXPECT_EQ(unreadCount(1000, 1100, c.read, c.write), 4u);
    }
}

// A ring at the bottom of the serial probe's memory has no slot below its start:
// a new probe's read pointer is then the last slot, and the program finds the
// status plausible and reads from the start.
TEST_F(ScenarioLoaderTest, ANewRingAtTheBottomOfMemoryIsReadFromItsStart) {
    // Below both starts there is no room for a ten-byte slot; start - 10 would be negative, and in
    // unsigned arithmetic a huge address.
    for (const quint32 start : {0u, 5u}) {
        SCOPED_TRACE(start);
        SimScenario scenario;
        scenario.ring = {start, start + 100, {}, {}};
        scenario.records = {{QDateTime(QDate(2014, 6, 1), QTime(8, 0)), 0, 1, {}},
                            {QDateTime(QDate(2014, 6, 1), QTime(8, 1)), 0, 2, {}}};
        FirmwareModel model(ProbeKind::Serial);
        ScenarioLoader::apply(scenario, model);
        // The 31 bytes before the touched-TOM buffer are the serial probe's status block, decoded
        // here by the program's own code instead of by offsets written into the test.
        const ProbeStatus status =
            ProbeStatus::decode(ProbeKind::Serial, model.controlMemory().read(0, 31));
        // The ring has ten slots, so the last is start + 90. The slot after it would be the end,
        // which leads back to the start.
        EXPECT_EQ(status.readPointer, start + 90);
        // An empty text means that the status check found nothing to object to.
        EXPECT_EQ(status.problem(), QString());
        EXPECT_EQ(RecordRing(status).readingOrder(), (QList<quint32>{start, start + 10}));
    }
}

TEST_F(ScenarioLoaderTest, ARecordWithAnAddressLiesThereAndTheNextFollowsIt) {
    SimScenario scenario;
    scenario.ring = {1000, 1100, {}, {}};
    // The second record has no address and so lands at 1060, ten bytes after the first, not at the
    // ring's start.
    scenario.records = {{QDateTime(QDate(2014, 6, 1), QTime(8, 0)), 0, 1, 1050},
                        {QDateTime(QDate(2014, 6, 1), QTime(8, 1)), 0, 2, {}}};
    FirmwareModel model(ProbeKind::Serial);
    ScenarioLoader::apply(scenario, model);
    // 1056 and 1066 are the TOM fields of the records at 1050 and 1060, six bytes into each.
    EXPECT_EQ(model.dataMemory().readLittleEndian(1056, 4), 1u);
    EXPECT_EQ(model.dataMemory().readLittleEndian(1066, 4), 2u);
    // The write pointer follows the record laid down last, wherever that lies: 1060 + 10.
    EXPECT_EQ(model.controlMemory().readLittleEndian(9, 2), 1070u);
}

TEST_F(ScenarioLoaderTest, AnEmptyRingHasItsWritePointerOnTheFirstUnreadSlot) {
    FirmwareModel model(ProbeKind::Serial);
    // A scenario with nothing set, so the values below are the loader's defaults for the serial
    // probe: a ring from 4000 to 64000 with the read pointer one slot below it.
    ScenarioLoader::apply({}, model);
    const ProbeMemory& m = model.controlMemory();
    EXPECT_EQ(m.readLittleEndian(20, 2), 4000u);
    EXPECT_EQ(m.readLittleEndian(13, 2), 64000u);
    EXPECT_EQ(m.readLittleEndian(11, 2), 3990u);
    // Equal to the read pointer plus ten, which is how a ring without unread records looks.
    EXPECT_EQ(m.readLittleEndian(9, 2), 4000u);
    // The buffer begins at offset 31, so a pointer to its own first byte means that it holds no
    // TOM.
    EXPECT_EQ(m.readLittleEndian(0, 1), 31u) << "empty touched-TOM buffer";
    EXPECT_EQ(m.readLittleEndian(22, 2), quint32(ScenarioLoader::DefaultProbeNumber));
}

TEST_F(ScenarioLoaderTest, VersionAndPatchesOverrideTheDefaults) {
    FirmwareModel model(ProbeKind::Serial);
    // The version leaves out "major" on purpose, to show that a partial version changes just the
    // parts it names. The data patch fills 65534 and 65535, the last two bytes of the serial
    // probe's memory.
    ScenarioLoader::apply(ScenarioReader::read(R"({
        "version": {"minor": 7, "text": "KISA"},
        "memory": [{"area": "control", "address": 40, "hex": "BEEF"},
                   {"area": "data", "address": 65534, "hex": "0102"}]
    })"),
                          model);
    const QByteArray version = model.execute(ProbeCommand::ReadVersion, 0, 32, {}).data;
    EXPECT_EQ(quint8(version.at(0)), 7);
    EXPECT_EQ(version.at(1), FirmwareModel::defaultIdentification().at(1)) << "major kept";
    // The shorter text replaces the whole 24-character field: four letters and 20 zeros, with no
    // remains of the default text behind them.
    EXPECT_EQ(version.mid(2, 24), QByteArrayLiteral("KISA") + QByteArray(20, '\0'));
    EXPECT_EQ(model.controlMemory().read(40, 2), bytes({0xBE, 0xEF}));
    EXPECT_EQ(model.dataMemory().read(65534, 2), bytes({1, 2}));
}

TEST_F(ScenarioLoaderTest, ClockStartsAtTheScenariosTime) {
    FirmwareModel model(ProbeKind::Usb);
    // The probe's time is more than a year behind the application clock. Only the time that passes
    // there is added to it, so the two need not agree.
    ScenarioLoader::apply(ScenarioReader::read(R"({"clock": "2013-01-02 03:04:05"})"), model);
    clock_.set(clock_.now().addSecs(10));
    // Day, month, year, hour, minute, second in binary: ten seconds after 03:04:05 the last byte
    // is 15.
    EXPECT_EQ(model.execute(ProbeCommand::ReadClock, 0, 6, {}).data, bytes({2, 1, 13, 3, 4, 15}));
}

// These files are well formed, and what refuses them is the probe's size or layout. 1000-1015 has
// room for one slot where two are needed; a list of three TOMs takes 12 bytes and would run into a
// ring at 8; a record at 65530 would pass the 64 KiB end by four bytes; 41 touched TOMs from
// offset 93 would end at 257, beyond the 256 control bytes.
TEST_F(ScenarioLoaderTest, RefusesWhatDoesNotFitTheProbe) {
    const struct {
        ProbeKind kind;
        const char* json;
        const char* message;
    } cases[] = {
        {ProbeKind::Serial, R"({"ring": {"start": 4000, "end": 70000}})", "Kayıt alanı 4000-70000"},
        {ProbeKind::Usb, R"({"ring": {"start": 100, "end": 2000}})", "Kayıt alanı 100-2000"},
        {ProbeKind::Usb, R"({"ring": {"start": 1000, "end": 1015}})", "en az iki kayıt"},
        {ProbeKind::Serial, R"({"ring": {"start": 4000, "end": 5000, "read": 70000}})",
         "Okuma göstergesi 70000"},
        {ProbeKind::Serial, R"({"ring": {"start": 4000, "end": 5000, "write": 70000}})",
         "ring.write değeri 70000"},
        {ProbeKind::Serial, R"({"serialNumber": 65536})", "serialNumber değeri 65536"},
        {ProbeKind::Serial, R"({"ring": {"start": 8, "end": 1000}, "tomList": [1, 2, 3]})",
         "TOM listesinin 3 kaydı"},
        {ProbeKind::Usb, R"({"touchedToms": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,
                                              21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,
                                              38,39,40,41]})",
         "en çok 40 TOM alır"},
        {ProbeKind::Usb,
         R"({"ring": {"start": 1000, "end": 1030},
             "records": [{"date": "2014-06-01", "time": "08:00:00", "tom": 1},
                         {"date": "2014-06-01", "time": "08:00:00", "tom": 1},
                         {"date": "2014-06-01", "time": "08:00:00", "tom": 1}]})",
         "en çok 2 okunmamış kayıt"},
        {ProbeKind::Serial,
         R"({"records": [{"date": "2014-06-01", "time": "08:00:00", "tom": 1, "address": 65530}]})",
         "records[0] bellek dışında"},
        {ProbeKind::Serial, R"({"memory": [{"area": "control", "address": 255, "hex": "0102"}]})",
         "memory[0] belleğin dışına"},
    };
    for (const auto& c : cases) {
        // Each row names its probe because the limits differ: a serial number of 65536 is too
        // large for the serial probe's two bytes but would fit the four of the USB probe.
        const QString message = loadError(c.kind, c.json);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message)))
            << c.json << "\n  -> " << message.toStdString();
    }
}

} // namespace
