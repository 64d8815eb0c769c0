// The simulated firmware's commands on its memories, clock and identification,
// for both probe generations.
#include "sim/FirmwareModel.h"
#include "core/Clock.h"
#include "device/FirmwareConstants.h"
#include "device/ProbeCommand.h"
#include "sim/ScenarioLoader.h"

#include <gtest/gtest.h>

namespace {

using Kind = ProbeAnswer::Kind;

// Takes ints so that values above 0x7F need no cast in the lists; char(value) keeps the low eight
// bits, so 0xFF becomes the single byte FF.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (const int value : values)
        out.append(char(value));
    return out;
}

// Each TEST_P runs once per probe kind, read with GetParam(). Time stands still unless a test
// moves clock_, so clock answers can be compared byte for byte.
class FirmwareModelTest : public ::testing::TestWithParam<ProbeKind> {
protected:
    void SetUp() override { setAppClock(&clock_); }
    // The pointer set in SetUp must be withdrawn before the fixture, and clock_ with it, is
    // destroyed; otherwise it would dangle into the next test.
    void TearDown() override { setAppClock(nullptr); }

    FixedClock clock_{QDateTime(QDate(2014, 6, 15), QTime(12, 0))};
};

TEST_P(FirmwareModelTest, WrittenMemoryReadsBackAndOnlyTheGivenLengthIsWritten) {
    FirmwareModel model(GetParam());
    // Data memory above 64 KiB exists only on the USB probe.
    const quint32 dataAddress = GetParam() == ProbeKind::Usb ? 300000 : 40000;
    // Eight bytes are handed over while the lengths below are 4 and 3, so a write that ignored its
    // length would show in the bytes read after it.
    const QByteArray carried = bytes({1, 2, 3, 4, 5, 6, 7, 8});

    EXPECT_EQ(model.execute(ProbeCommand::WriteDataMemory, dataAddress, 4, carried).kind,
              Kind::Acknowledgement);
    EXPECT_EQ(model.execute(ProbeCommand::WriteEeprom, 200, 3, carried).kind,
              Kind::Acknowledgement);

    const ProbeAnswer data = model.execute(ProbeCommand::ReadDataMemory, dataAddress, 6, {});
    EXPECT_EQ(data.kind, Kind::Data);
    EXPECT_EQ(data.data, bytes({1, 2, 3, 4, 0xFF, 0xFF})) << "erased flash beyond the write";
    // An unwritten control byte is expected as 0, where unwritten data memory gives 0xFF.
    const ProbeAnswer control = model.execute(ProbeCommand::ReadEeprom, 200, 4, {});
    EXPECT_EQ(control.data, bytes({1, 2, 3, 0}));
}

TEST_P(FirmwareModelTest, AddressesBeyondAMemoryReadErasedAndIgnoreWrites) {
    FirmwareModel model(GetParam());
    // Addresses 254 and 255 are the last two of the control memory. Of the four bytes the first
    // two land, and the two beyond the end are dropped and read back as 0.
    model.execute(ProbeCommand::WriteEeprom, 254, 4, bytes({9, 9, 9, 9}));
    EXPECT_EQ(model.execute(ProbeCommand::ReadEeprom, 254, 4, {}).data, bytes({9, 9, 0, 0}));
    // The size differs between the probes, so the edge is taken from the model. At end - 1 one 7
    // is stored, and the second is lost.
    const quint32 end = model.dataMemory().size();
    model.execute(ProbeCommand::WriteDataMemory, end - 1, 2, bytes({7, 7}));
    EXPECT_EQ(model.execute(ProbeCommand::ReadDataMemory, end - 1, 3, {}).data,
              bytes({7, 0xFF, 0xFF}));
}

TEST_P(FirmwareModelTest, ReadsLeaveTheRingPointersWhereTheyAre) {
    FirmwareModel model(GetParam());
    SimScenario scenario;
    scenario.records = {{QDateTime(QDate(2014, 6, 1), QTime(8, 0)), 0, 0x11, {}},
                        {QDateTime(QDate(2014, 6, 1), QTime(8, 5)), 0, 0x22, {}}};
    ScenarioLoader::apply(scenario, model);
    const int statusLength = model.layout().statusLength;
    // Snapshot of the whole status block, so that the later comparisons catch a change in any
    // field, not just in the pointers.
    const QByteArray before = model.execute(ProbeCommand::ReadEeprom, 0, statusLength, {}).data;

    const quint32 start = model.layout().defaultRingStart;
    // Five ten-byte slots are read: the two records, then three slots that hold none.
    for (int i = 0; i < 5; ++i) {
        model.execute(ProbeCommand::ReadDataMemory, start + 10 * i, 10, {});
        model.execute(ProbeCommand::ReadClock, 0, 6, {});
        model.execute(ProbeCommand::ReadVersion, 0, 32, {});
    }
    EXPECT_EQ(model.execute(ProbeCommand::ReadEeprom, 0, statusLength, {}).data, before);

    // Marking everything read is the host writing the read pointer.
    const ProbeLayout::Field read = model.layout().readPointer;
    // The pointer names the last slot read, so start + 10, the second record's slot, marks both
    // records as read.
    const quint32 marked = start + 10;
    QByteArray pointer;
    // Low byte first, in as many bytes as this probe's field has: 4010 is 0x0FAA and in two bytes
    // becomes AA 0F.
    for (int i = 0; i < read.width; ++i)
        pointer.append(char((marked >> (8 * i)) & 0xFF));
    model.execute(ProbeCommand::WriteEeprom, read.offset, quint8(read.width), pointer);
    // Only the pointer's bytes are exchanged in the snapshot, which proves that the write left the
    // neighbouring status bytes alone.
    QByteArray expected = before;
    expected.replace(read.offset, read.width, pointer);
    EXPECT_EQ(model.execute(ProbeCommand::ReadEeprom, 0, statusLength, {}).data, expected);
}

TEST_P(FirmwareModelTest, VersionIsTheUnmaskedIdentificationFollowedByZeros) {
    FirmwareModel model(GetParam());
    const ProbeAnswer answer = model.execute(ProbeCommand::ReadVersion, 0, 32, {});
    ASSERT_EQ(answer.kind, Kind::Data);
    ASSERT_EQ(answer.data.size(), 32);
    // The 26 bytes are two version numbers and 24 characters of text. The constant is stored XORed
    // with a mask, which is undone here before comparing.
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(quint8(answer.data.at(i)),
                  Firmware::SerialIdentMasked[size_t(i)] ^ Firmware::SerialIdentMask)
            << "byte " << i;
    EXPECT_EQ(answer.data.mid(26), QByteArray(6, '\0'));
    EXPECT_EQ(answer.data.mid(2, 24), QByteArrayLiteral("VARDELON SERI KALEM V3.0"))
        << "the default build's text";
}

TEST_P(FirmwareModelTest, UnknownCodesGetNoAnswer) {
    FirmwareModel model(GetParam());
    for (const quint8 code : {0x00, 0x88, 0xA0, 0xA5, 0xC5, 0xFF})
        EXPECT_EQ(model.execute(code, 0, 4, {}).kind, Kind::None) << int(code);
}

TEST_P(FirmwareModelTest, SetClockAcknowledgesAndTheClockRunsOnFromThere) {
    FirmwareModel model(GetParam());
    // The serial probe carries clock fields as BCD, the USB probe as plain binary: 59 seconds is
    // 0x59 on one and 0x3B on the other.
    const bool bcd = GetParam() == ProbeKind::Serial;
    // 31.12.2009 23:59:58 with the length byte 0: the bytes travel all the same.
    const QByteArray set =
        bcd ? bytes({0x31, 0x12, 0x09, 0x23, 0x59, 0x58}) : bytes({31, 12, 9, 23, 59, 58});
    EXPECT_EQ(model.execute(ProbeCommand::SetClock, 0, 0, set + QByteArray(26, '\0')).kind,
              Kind::Acknowledgement);
    EXPECT_EQ(model.execute(ProbeCommand::ReadClock, 0, 6, {}).data, set);

    // Three seconds after 23:59:58 on 31 December 2009 is 00:00:01 on 1 January 2010, so each of
    // the six fields has to change.
    clock_.set(clock_.now().addSecs(3));
    const QByteArray newYear =
        bcd ? bytes({0x01, 0x01, 0x10, 0x00, 0x00, 0x01}) : bytes({1, 1, 10, 0, 0, 1});
    EXPECT_EQ(model.execute(ProbeCommand::ReadClock, 0, 6, {}).data, newYear);
}

TEST_P(FirmwareModelTest, ClockBytesThatNameNoMomentReadBackAsTheyWere) {
    FirmwareModel model(GetParam());
    // Invalid in both encodings: the day 0x45 is 45 in BCD and 69 in binary, the month 0x13 is 13
    // or 19, and 0x7A is no BCD number at all.
    const QByteArray nonsense = bytes({0x45, 0x13, 0x09, 0x25, 0x61, 0x7A});
    model.execute(ProbeCommand::SetClock, 0, 0, nonsense);
    clock_.set(clock_.now().addSecs(60));
    EXPECT_EQ(model.execute(ProbeCommand::ReadClock, 0, 6, {}).data, nonsense);
}

TEST_P(FirmwareModelTest, StoppedClockKeepsItsTime) {
    FirmwareModel model(GetParam());
    // The false starts the clock stopped: an hour passes on the application clock, and the same
    // leap day and time are still read.
    model.clock().start(QDateTime(QDate(2020, 2, 29), QTime(10, 20, 30)), false);
    clock_.set(clock_.now().addSecs(3600));
    const QByteArray expected = GetParam() == ProbeKind::Serial
                                    ? bytes({0x29, 0x02, 0x20, 0x10, 0x20, 0x30})
                                    : bytes({29, 2, 20, 10, 20, 30});
    EXPECT_EQ(model.execute(ProbeCommand::ReadClock, 0, 6, {}).data, expected);
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, FirmwareModelTest,
                         ::testing::Values(ProbeKind::Serial, ProbeKind::Usb),
                         [](const auto& info) {
                             // The returned text becomes the end of the test's name, so it must be
                             // unique and made of letters, digits or underscores.
                             return info.param == ProbeKind::Serial ? "Serial" : "Usb";
                         });

} // namespace
