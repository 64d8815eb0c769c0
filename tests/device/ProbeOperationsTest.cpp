/*
 * Runs the device operations against FakeProbe and checks both the exchanges they send and the
 * values they return. The fixture is parameterised by probe kind, so every test runs for the
 * serial and for the USB generation, with addresses taken from the memory map or listed per
 * generation. Its constructor puts a plausible status and two touched TOMs into control memory; a
 * test then moves the pointer, damages the status or scripts a failure before it calls an
 * operation. Recorded exchanges accumulate, so loops that compare them clear the list first.
 */
#include "FakeProbe.h"

#include "core/AppError.h"
#include "device/ProbeBytes.h"
#include "device/ProbeMemoryMap.h"
#include "device/ProbeOperations.h"
#include "device/RecordRing.h"
#include "support/RecordingPrompt.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ProbeBytes::littleEndian;

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// A probe with a record ring, a taught TOM list and two touched TOMs.
class ProbeOperationsTest : public ::testing::TestWithParam<ProbeKind> {
protected:
    ProbeOperationsTest() : probe(GetParam()) {
        ProbeStatus status;
        status.kind = GetParam();
        // The pointer names the first free byte: two TOMs of four bytes each put it 8 past the
        // buffer start.
        status.touchedTomPointer = quint8(bufferStart() + 8);
        // Both pointers lie inside the ring from 0x1000 to 0x8000. The status has to be plausible,
        // because operations refuse to work from one that is not.
        status.writePointer = 0x2000;
        status.readPointer = 0x1000;
        status.recordAreaStart = 0x1000;
        status.recordAreaEnd = 0x8000;
        status.tomListEnd = map().tomListEntryAddress(3);
        status.probeNumber = 7;
        probe.putStatus(status);
        putTouchedTom(0, 0x11223344);
        putTouchedTom(1, 0x55667788);
    }

    const ProbeMemoryMap& map() const { return ProbeMemoryMap::of(GetParam()); }
    quint32 bufferStart() const { return map().touchedTomBufferStart; }
    // Writes to memory directly, so no exchange is recorded. The pointer stays where it is; a test
    // that fills a further slot has to move it as well.
    void putTouchedTom(int slot, quint32 value) {
        probe.controlMemory.replace(int(bufferStart()) + 4 * slot, 4, littleEndian(value, 4));
    }
    // The touched-TOM pointer is the first byte of the status block, so values must fit in 0 to
    // 255.
    void setPointer(quint32 pointer) { probe.controlMemory[0] = char(pointer); }
    RecordedExchange statusRead() const {
        return {0xA3, 0, quint8(map().statusLength), QByteArray()};
    }

    FakeProbe probe;
};

// One operation with the exchanges expected from each generation. `run` gives only the result
// code, so operations with different value types fit into one table.
struct OperationCase {
    const char* name;
    std::function<int(ProbeExchange&)> run;
    QList<RecordedExchange> serial;
    QList<RecordedExchange> usb;
};

// Reduces a reading operation to its result code. T has to be written out at the call, because it
// cannot be deduced from a lambda or a function name.
template <typename T>
std::function<int(ProbeExchange&)> codeOf(std::function<ProbeResult<T>(ProbeExchange&)> read) {
    return [read](ProbeExchange& link) { return read(link).code; };
}

TEST_P(ProbeOperationsTest, EachOperationSendsItsCommand) {
    const RecordedExchange serialStatus{0xA3, 0, 31, {}};
    const RecordedExchange usbStatus{0xA3, 0, 93, {}};
    const QDateTime moment(QDate(2014, 6, 15), QTime(12, 0, 5));
    // Where the numbers come from: marking all records read stores the address of the last record,
    // 0x2000 - 10 = 0x1FF6, lowest byte first. TOM list entry 5 lies 5 * 4 = 20 bytes into the
    // list, which starts at 0 on serial and at 256 on USB, and a length of 7 is stored as the end
    // address, 28 or 256 + 28 = 0x011C. The last touched TOM is in the second slot, at 31 + 4 = 35
    // or 93 + 4 = 97.
    const OperationCase cases[] = {
        {"ReadProbeStatus",
         codeOf<ProbeStatus>([](ProbeExchange& l) { return ReadProbeStatus(l); }),
         {serialStatus},
         {usbStatus}},
        {"ReadPatrolRecord",
         codeOf<PatrolRecord>([](ProbeExchange& l) { return ReadPatrolRecord(l, 0x1234); }),
         {{0xA1, 0x1234, 10, {}}},
         {{0xA1, 0x1234, 10, {}}}},
        {"MarkAllRecordsRead",
         [this](ProbeExchange& l) { return MarkAllRecordsRead(l, probe.status()); },
         {{0xA4, 11, 2, bytes({0xF6, 0x1F})}},
         {{0xA4, 15, 4, bytes({0xF6, 0x1F, 0, 0})}}},
        {"ReadProbeClock",
         codeOf<ProbeDateTime>(ReadProbeClock),
         {{0x89, 0, 6, {}}},
         {{0x89, 0, 6, {}}}},
        {"SetProbeClock",
         [moment](ProbeExchange& l) { return SetProbeClock(l, moment); },
         {{0xD9, 0, 0, bytes({0x15, 0x06, 0x14, 0x12, 0x00, 0x05})}},
         {{0xD9, 0, 0, bytes({15, 6, 14, 12, 0, 5})}}},
        {"ReadProbeNumber",
         codeOf<quint16>(ReadProbeNumber),
         {{0xA3, 22, 2, {}}},
         {{0xA3, 34, 2, {}}}},
        {"WriteProbeNumber",
         [](ProbeExchange& l) { return WriteProbeNumber(l, 0x1234); },
         {{0xA4, 22, 2, bytes({0x34, 0x12})}},
         {{0xA4, 34, 2, bytes({0x34, 0x12})}}},
        {"WriteTomListEntry",
         [](ProbeExchange& l) { return WriteTomListEntry(l, 5, 0xA1B2C3D4); },
         {{0xA2, 20, 4, bytes({0xD4, 0xC3, 0xB2, 0xA1})}},
         {{0xA2, 276, 4, bytes({0xD4, 0xC3, 0xB2, 0xA1})}}},
        {"WriteTomListLength",
         [](ProbeExchange& l) { return WriteTomListLength(l, 7); },
         {{0xA4, 18, 2, bytes({28, 0})}},
         {{0xA4, 26, 4, bytes({0x1C, 0x01, 0, 0})}}},
        {"ReadTomListEntry",
         codeOf<quint32>([](ProbeExchange& l) { return ReadTomListEntry(l, 5); }),
         {{0xA1, 20, 4, {}}},
         {{0xA1, 276, 4, {}}}},
        {"ReadLastTouchedTom",
         codeOf<quint32>(ReadLastTouchedTom),
         {serialStatus, {0xA3, 35, 4, {}}},
         {usbStatus, {0xA3, 97, 4, {}}}},
        {"ClearTouchedTomBuffer",
         ClearTouchedTomBuffer,
         {serialStatus, {0xA4, 0, 1, bytes({31})}},
         {usbStatus, {0xA4, 0, 1, bytes({93})}}},
        {"ReadTouchedTomBuffer",
         codeOf<QList<quint32>>(ReadTouchedTomBuffer),
         {serialStatus, {0xA3, 31, 4, {}}, {0xA3, 35, 4, {}}},
         {usbStatus, {0xA3, 93, 4, {}}, {0xA3, 97, 4, {}}}},
    };
    // Only control memory needs restoring, since later cases start from its status block; no case
    // checks what is left in data memory or the clock.
    const QByteArray control = probe.controlMemory;
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        probe.controlMemory = control; // the writes of an earlier case are undone
        probe.exchanges.clear();
        EXPECT_EQ(c.run(probe), 1);
        EXPECT_EQ(probe.exchanges, GetParam() == ProbeKind::Serial ? c.serial : c.usb);
    }
}

TEST_P(ProbeOperationsTest, ReadsWhatTheProbeHolds) {
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(probe);
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(status.value.kind, GetParam());
    EXPECT_EQ(status.value.raw.size(), map().statusLength);
    EXPECT_EQ(status.value.probeNumber, 7);
    // The read pointer names the last record already read, so the first unread one is at 0x1000 +
    // 10 = 0x100A. Up to 0x2000 that leaves 4086 bytes, or 408 whole records.
    EXPECT_EQ(CountUnreadRecords(status.value), (0x2000u - 0x100Au) / 10);

    // The date bytes are binary and partly not BCD (14 is 0x0E), so for both generations only the
    // raw bytes and the TOM number are compared.
    const QByteArray record = bytes({15, 6, 14, 12, 0, 5, 0x34, 0xAB, 0x12, 0x00});
    probe.dataMemory.replace(0x100A, 10, record);
    const ProbeResult<PatrolRecord> read = ReadPatrolRecord(probe, 0x100A);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value.raw(), record);
    EXPECT_EQ(read.value.probeKind(), GetParam());
    EXPECT_EQ(read.value.tomId(), "00000012AB34");
}

TEST_P(ProbeOperationsTest, WrittenValuesReadBack) {
    // 300 is 0x012C and needs both bytes, so a lost or swapped byte would show.
    ASSERT_EQ(WriteProbeNumber(probe, 300), 1);
    EXPECT_EQ(ReadProbeNumber(probe).value, 300);
    EXPECT_EQ(probe.status().probeNumber, 300);

    ASSERT_EQ(WriteTomListEntry(probe, 2, 0xCAFE0001), 1);
    EXPECT_EQ(ReadTomListEntry(probe, 2).value, 0xCAFE0001u);
    ASSERT_EQ(WriteTomListLength(probe, 3), 1);
    // The length is kept as an end address: three entries of four bytes end 12 past the base.
    EXPECT_EQ(probe.status().tomListEnd, map().tomListBase + 12);

    const QDateTime moment(QDate(2031, 12, 31), QTime(23, 59, 58));
    ASSERT_EQ(SetProbeClock(probe, moment), 1);
    const ProbeResult<ProbeDateTime> clock = ReadProbeClock(probe);
    ASSERT_TRUE(clock.ok());
    EXPECT_EQ(clock.value.toDateTime(), moment);
    EXPECT_EQ(clock.value.kind(), GetParam());

    // The read pointer becomes 0x2000 - 10, so the next record to read would be at the write
    // pointer and nothing is left unread.
    ASSERT_EQ(MarkAllRecordsRead(probe, probe.status()), 1);
    EXPECT_EQ(CountUnreadRecords(probe.status()), 0u);
}

TEST_P(ProbeOperationsTest, LastTouchedTomComesFromTheSlotBeforeThePointer) {
    struct Case {
        const char* name;
        int pointerFromStart;
        quint32 slotRead;
    };
    // The slot read starts 4 bytes before the pointer, but never before the buffer: 8 gives offset
    // 4, while 4, 2, 0 and -20 all give offset 0.
    const Case cases[] = {
        {"two TOMs", 8, 4},
        {"one TOM", 4, 0},
        {"empty buffer: the first slot", 0, 0},
        {"pointer inside the first slot", 2, 0},
        {"pointer below the buffer", -20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPointer(bufferStart() + c.pointerFromStart);
        probe.exchanges.clear();
        const ProbeResult<quint32> tom = ReadLastTouchedTom(probe);
        ASSERT_TRUE(tom.ok());
        ASSERT_EQ(probe.exchanges.size(), 2);
        EXPECT_EQ(probe.exchanges[1].address, bufferStart() + c.slotRead);
        // The empty buffer and the odd pointers succeed too and return whatever the first slot
        // still holds.
        EXPECT_EQ(tom.value, c.slotRead == 0 ? 0x11223344u : 0x55667788u);
    }
}

TEST_P(ProbeOperationsTest, ClearingSetsThePointerToTheBufferStart) {
    ASSERT_EQ(ClearTouchedTomBuffer(probe), 1);
    EXPECT_EQ(probe.status().touchedTomPointer, bufferStart());
    // Clearing moves only the pointer and leaves the slots' bytes in place. The read that follows
    // sees the pointer at the start and asks for no slot.
    const ProbeResult<QList<quint32>> toms = ReadTouchedTomBuffer(probe);
    EXPECT_EQ(toms.code, 1);
    EXPECT_TRUE(toms.value.isEmpty());
    EXPECT_EQ(probe.exchanges.size(), 3); // status, write, status
}

TEST_P(ProbeOperationsTest, TouchedTomBufferReadsUpToThePointer) {
    putTouchedTom(2, 0x99AABBCC);
    // Twelve bytes past the start means three filled slots, which come back in slot order.
    setPointer(bufferStart() + 12);
    const ProbeResult<QList<quint32>> toms = ReadTouchedTomBuffer(probe);
    EXPECT_EQ(toms.code, 1);
    EXPECT_EQ(toms.value, (QList<quint32>{0x11223344, 0x55667788, 0x99AABBCC}));
}

TEST_P(ProbeOperationsTest, TouchedTomBufferStopsAtTheFirstFailure) {
    probe.failFrom(2, -2); // status and the first slot answer, the second does not
    const ProbeResult<QList<quint32>> toms = ReadTouchedTomBuffer(probe);
    EXPECT_EQ(toms.code, -2);
    // The TOMs read before the failure are kept, so the code has to be checked to know whether the
    // list is complete.
    EXPECT_EQ(toms.value, QList<quint32>{0x11223344});
    EXPECT_EQ(probe.exchanges.size(), 3);
}

TEST_P(ProbeOperationsTest, TouchedTomBufferEndsBelowAddress256WhateverThePointer) {
    // Whole slots only: (256 - 31) / 4 = 56 for serial and (256 - 93) / 4 = 40 for USB.
    const quint32 slotCount = (256 - bufferStart()) / 4;
    // Steps of four from the buffer start never land on these pointers, so the address limit has
    // to end the reading.
    for (int pointer : {int(bufferStart()) + 6, int(bufferStart()) - 4, 0, 255}) {
        if (pointer == 255 && (255 - bufferStart()) % 4 == 0)
            continue; // a real pointer of this generation's last slot
        SCOPED_TRACE(pointer);
        setPointer(quint32(pointer));
        probe.exchanges.clear();
        const ProbeResult<QList<quint32>> toms = ReadTouchedTomBuffer(probe);
        EXPECT_EQ(toms.code, 1);
        EXPECT_EQ(quint32(toms.value.size()), slotCount);
        // One status read and then one exchange for each slot.
        ASSERT_EQ(quint32(probe.exchanges.size()), slotCount + 1);
        EXPECT_EQ(probe.exchanges.last().address, bufferStart() + 4 * (slotCount - 1));
        EXPECT_LE(probe.exchanges.last().address + 4, 256u);
    }
}

// The probe stores whole values from the buffer's start: any other pointer, or
// one beyond the last slot that fits below address 256, is not the probe's own.
TEST_P(ProbeOperationsTest, TouchedTomPointerOffTheSlotsIsImplausible) {
    const int start = int(bufferStart());
    // The pointer behind the last slot that fits: 31 + 56 * 4 = 255 for serial, 93 + 40 * 4 = 253
    // for USB.
    const int lastEnd = start + (256 - start) / 4 * 4;
    const struct {
        const char* name;
        int pointer;
        bool plausible;
    } cases[] = {
        {"empty buffer", start, true},           {"two TOMs", start + 8, true},
        {"full buffer", lastEnd, true},          {"below the start", start - 4, false},
        {"between two slots", start + 6, false}, {"past the last slot", lastEnd + 1, false},
    };
    for (const auto& c : cases) {
        // One past the serial end is 256, which would wrap to 0 in the one-byte pointer.
        if (c.pointer > 255)
            continue; // the serial buffer fills the byte's range
        SCOPED_TRACE(c.name);
        ProbeStatus status;
        status.kind = GetParam();
        status.touchedTomPointer = quint8(c.pointer);
        EXPECT_EQ(status.touchedTomPointerProblem().isEmpty(), c.plausible)
            << status.touchedTomPointerProblem().toStdString();
    }
}

TEST_P(ProbeOperationsTest, AFailedStatusReadEndsTheOperation) {
    struct Case {
        const char* name;
        std::function<int(ProbeExchange&)> run;
    };
    const Case cases[] = {
        {"ReadProbeStatus",
         codeOf<ProbeStatus>([](ProbeExchange& l) { return ReadProbeStatus(l); })},
        {"ReadLastTouchedTom", codeOf<quint32>(ReadLastTouchedTom)},
        {"ClearTouchedTomBuffer", ClearTouchedTomBuffer},
        {"ReadTouchedTomBuffer", codeOf<QList<quint32>>(ReadTouchedTomBuffer)},
    };
    // Index 0 keeps every exchange failing even after the list is cleared. The value -1 differs
    // from the fake's own -2, so the test shows that the code is passed on unchanged.
    probe.failFrom(0, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe.exchanges.clear();
        EXPECT_EQ(c.run(probe), -1);
        // Without a status no pointer is known, so neither a slot read nor the clearing write may
        // follow.
        EXPECT_EQ(probe.exchanges, QList<RecordedExchange>{statusRead()});
    }
}

TEST_P(ProbeOperationsTest, AnImplausibleStatusIsToldAndNothingIsWrittenBack) {
    ProbeStatus damaged = probe.status();
    damaged.readPointer = 0xFFF0; // beyond the ring of either generation
    probe.putStatus(damaged);

    RecordingPrompt prompt;
    // This overload also reports the problem through the prompt, and must do so exactly once.
    const ProbeResult<ProbeStatus> read = ReadProbeStatus(probe, prompt);
    EXPECT_EQ(read.code, ProbeStatusImplausible);
    EXPECT_EQ(read.value.readPointer, 0xFFF0u) << "decoded all the same, for the message";
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Haberleşme Hatası"));
    // 65520 is 0xFFF0 in decimal, so the message names the value that was found.
    EXPECT_TRUE(prompt.shown[0].text.contains(QStringLiteral("okuma göstergesi (65520)")))
        << prompt.shown[0].text.toStdString();

    probe.exchanges.clear();
    // The status handed in is checked before anything is sent, so a caller that ignored the
    // earlier code still cannot write a pointer derived from it.
    EXPECT_EQ(MarkAllRecordsRead(probe, read.value), ProbeStatusImplausible);
    EXPECT_TRUE(probe.exchanges.isEmpty());
    EXPECT_EQ(probe.status().readPointer, 0xFFF0u);
}

TEST_P(ProbeOperationsTest, ASuccessWithTooFewBytesIsNoValidAnswer) {
    // The fake goes on reporting success, so the operations themselves must turn a short answer
    // into -2. One byte is too short for each of them, even for the two-byte probe number.
    probe.cutAnswersTo(1);
    EXPECT_EQ(ReadProbeStatus(probe).code, -2);
    EXPECT_EQ(ReadPatrolRecord(probe, 0x1000).code, -2);
    EXPECT_EQ(ReadProbeNumber(probe).code, -2);
    EXPECT_EQ(ReadTomListEntry(probe, 0).code, -2);
    EXPECT_EQ(ReadProbeClock(probe).code, -2);
}

TEST_P(ProbeOperationsTest, AnInvalidClockTimeIsRefusedBeforeAnyExchange) {
    // A default QDateTime is invalid. It is reported by an exception instead of a result code,
    // before the probe is addressed.
    EXPECT_THROW(SetProbeClock(probe, QDateTime()), AppError);
    EXPECT_TRUE(probe.exchanges.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, ProbeOperationsTest,
                         ::testing::Values(ProbeKind::Serial, ProbeKind::Usb),
                         [](const ::testing::TestParamInfo<ProbeKind>& info) {
                             // Uses the PrintTo for ProbeKind, so test names end in "serial" or
                             // "usb".
                             return ::testing::PrintToString(info.param);
                         });

} // namespace
