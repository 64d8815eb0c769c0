// TOMs touched while the simulator runs: which input lines are TOMs, what each
// line is answered, and where the touches go in the probe's memory, up to the
// end of the touched-TOM buffer. Then the same through the built simulator's
// standard input, read back by the program's device operations on both links.
#include "SimulatedProbe.h"

#include "device/ProbeOperations.h"
#include "sim/FirmwareModel.h"
#include "sim/ScenarioLoader.h"
#include "sim/SimScenario.h"
#include "sim/TouchInput.h"
#include "support/RecordingPrompt.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

TEST(TouchInputTest, TakesEightDigitsOrTheTwelveDigitTomId) {
    // Twelve digits count only when the first four are zero, so that the value fits 32 bits:
    // "00000012AB34" gives 0x0012AB34, "00010012AB34" gives nothing. "0x12AB34" has the right
    // length but x is no hex digit. Spaces are dropped at the ends, not inside.
    const struct {
        const char* line;
        std::optional<quint32> tom;
    } cases[] = {
        {"0012AB34", 0x0012AB34},       {"00000012AB34", 0x0012AB34}, {"  0012ab34 ", 0x0012AB34},
        {"FFFFFFFF", 0xFFFFFFFF},       {"12AB34", std::nullopt},     {"0012AB345", std::nullopt},
        {"00010012AB34", std::nullopt}, {"0x12AB34", std::nullopt},   {"0012AG34", std::nullopt},
        {"0012 AB34", std::nullopt},    {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(TouchInput::parse(c.line), c.tom);
    }
}

// A probe as the simulator starts it, its touch input answering into files.
class TouchedBufferTest : public ::testing::TestWithParam<ProbeKind> {
protected:
    // The temporary files have no lasting name and vanish when closed. The default scenario fills
    // the model before a test builds its TouchInput on it.
    void SetUp() override {
        answers = std::tmpfile();
        errors = std::tmpfile();
        ScenarioLoader::apply(SimScenario{}, model);
    }
    void TearDown() override {
        std::fclose(answers);
        std::fclose(errors);
    }
    int start() const { return model.layout().touchedBufferStart; }
    // A slot is four bytes, lowest byte first. Slot 1 of the serial probe starts at 31 + 4 = 35.
    quint32 slot(int index) const {
        return model.controlMemory().readLittleEndian(quint64(start() + 4 * index), 4);
    }
    // The stream was just written to, and C wants a repositioning before it is read; rewind does
    // that too. The character stays an int until it is compared, so byte 0xFF is not taken for
    // EOF.
    static QByteArray written(std::FILE* file) {
        std::rewind(file);
        QByteArray text;
        for (int c; (c = std::fgetc(file)) != EOF;)
            text.append(char(c));
        return text;
    }

    FirmwareModel model{GetParam()};
    std::FILE* answers = nullptr;
    std::FILE* errors = nullptr;
};

TEST_P(TouchedBufferTest, EachTouchGoesToThePointerWhichMovesOnByFour) {
    // With -1 there is no input descriptor; the tests hand their lines straight to take().
    TouchInput input(model, -1, answers, errors);
    // The answer carries the TOM in twelve digits and the pointer after the touch. On the serial
    // probe, which starts at 31, that is "TOM 0000000A0001 35".
    EXPECT_EQ(input.take("0000000A0001"), "TOM 0000000A0001 " + QByteArray::number(start() + 4));
    EXPECT_EQ(input.take("00000002"), "TOM 000000000002 " + QByteArray::number(start() + 8));
    EXPECT_EQ(model.touchedPointer(), start() + 8);
    EXPECT_EQ(slot(0), 0x0A0001u);
    EXPECT_EQ(slot(1), 2u);
    EXPECT_TRUE(written(errors).isEmpty());
}

TEST_P(TouchedBufferTest, AFullBufferLosesTheTouchBelowAddress256) {
    TouchInput input(model, -1, answers, errors);
    const int room = model.touchedRoom();
    // 56 slots from 31 on the serial probe, 40 from 93 on the USB probe.
    EXPECT_EQ(room, GetParam() == ProbeKind::Serial ? 56 : 40);
    // Touch i lands in slot i - 1, which makes the last slot easy to check: its value is the room
    // itself.
    for (int i = 1; i <= room; ++i)
        ASSERT_TRUE(
            input.take(QByteArray::number(i, 16).rightJustified(8, '0')).startsWith("TOM "));
    // The pointer must still fit one byte. Serial ends at 31 + 4 * 56 = 255 and USB at 93 + 4 * 40
    // = 253; one more touch would take either past 255.
    EXPECT_LE(model.touchedPointer(), 255);
    EXPECT_EQ(model.touchedPointer(), start() + 4 * room);
    // A refused touch is answered with the TOM but without a pointer, as nothing moved.
    EXPECT_EQ(input.take("DEADBEEF"), "DOLU 0000DEADBEEF");
    EXPECT_EQ(model.touchedPointer(), start() + 4 * room);
    EXPECT_EQ(slot(room - 1), quint32(room));
    // Nothing was written past the last slot.
    EXPECT_EQ(model.controlMemory().read(quint64(start() + 4 * room), 256 - (start() + 4 * room)),
              QByteArray(256 - (start() + 4 * room), '\0'));
}

TEST_P(TouchedBufferTest, ABadLineIsAnsweredAndReportedAndChangesNothing) {
    TouchInput input(model, -1, answers, errors);
    // Six digits are too few, so the line is refused before it reaches the memory.
    EXPECT_EQ(input.take("12AB34"), "HATA");
    EXPECT_EQ(model.touchedPointer(), start());
    EXPECT_TRUE(written(errors).contains("\"12AB34\"")) << written(errors).toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothProbes, TouchedBufferTest,
                         ::testing::Values(ProbeKind::Serial, ProbeKind::Usb));

// The built simulator with --touch-input, and the program's link to it.
class SimulatorTouchTest : public ::testing::TestWithParam<ProbeKind> {
protected:
    bool start(const QByteArray& scenario) {
        return probe.start(scenario, {QStringLiteral("--touch-input")});
    }
    ProbeExchange& link() { return probe.link(); }

    // Has to be declared before the probe, which is given a reference to it, because members are
    // constructed in this order.
    RecordingPrompt prompt;
    SimulatedProbe probe{GetParam(), prompt, builtProgram(QStringLiteral("vardelon-probe-sim"))};
};

TEST_P(SimulatorTouchTest, TouchesAfterClearingAreReadBackInOrder) {
    ASSERT_TRUE(start(R"({"touchedToms": ["00000007", "00000008"]})"))
        << probe.error().toStdString();
    // The scenario put two TOMs into the buffer. If clearing left them or the pointer behind, the
    // list read below would not start with the first touch.
    ASSERT_EQ(ClearTouchedTomBuffer(link()), 1);
    // 0xFFFFFFFF is among them to show that it is read back like other TOMs and not taken for an
    // empty slot.
    const QList<quint32> touched{0x0012AB34, 0xFFFFFFFF, 0x00000001};
    for (const quint32 tom : touched)
        ASSERT_TRUE(probe.touch(tom).startsWith("TOM ")) << probe.standardError().toStdString();
    const ProbeResult<QList<quint32>> buffer = ReadTouchedTomBuffer(link());
    ASSERT_EQ(buffer.code, 1);
    EXPECT_EQ(buffer.value, touched);
    const ProbeResult<quint32> last = ReadLastTouchedTom(link());
    ASSERT_EQ(last.code, 1);
    EXPECT_EQ(last.value, 0x00000001u);
    // The operations report trouble through the prompt, so an empty one means they ran without a
    // message.
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_P(SimulatorTouchTest, AFullBufferKeepsItsTomsAndTheLastOneStaysLast) {
    ASSERT_TRUE(start("{}")) << probe.error().toStdString();
    // A model made only to ask how many touches this kind of probe holds.
    const int room = FirmwareModel(GetParam()).touchedRoom();
    // The values start at 0x101, so the last stored TOM is 0x138 on the serial probe and 0x128 on
    // the USB probe.
    for (int i = 1; i <= room; ++i)
        ASSERT_TRUE(probe.touch(quint32(0x100 + i)).startsWith("TOM ")) << i;
    EXPECT_EQ(probe.touch(0xDEADBEEF), "DOLU 0000DEADBEEF");
    const ProbeResult<QList<quint32>> buffer = ReadTouchedTomBuffer(link());
    ASSERT_EQ(buffer.code, 1);
    ASSERT_EQ(buffer.value.size(), room);
    EXPECT_EQ(buffer.value.first(), 0x101u);
    EXPECT_EQ(buffer.value.last(), quint32(0x100 + room));
    // The lost touch must not show up here either: the last TOM is the last one stored, not the
    // last one sent.
    EXPECT_EQ(ReadLastTouchedTom(link()).value, quint32(0x100 + room));
    // Emptied, it takes touches again.
    ASSERT_EQ(ClearTouchedTomBuffer(link()), 1);
    // Clearing has to move the pointer back as well, or this touch would be answered DOLU again.
    EXPECT_TRUE(probe.touch(0xDEADBEEF).startsWith("TOM 0000DEADBEEF "));
    EXPECT_EQ(ReadLastTouchedTom(link()).value, 0xDEADBEEFu);
}

TEST_P(SimulatorTouchTest, ABadLineGoesToStandardErrorAndTheNextTouchCounts) {
    ASSERT_TRUE(start("{}")) << probe.error().toStdString();
    EXPECT_EQ(probe.touchLine("not a tom"), "HATA");
    EXPECT_TRUE(probe.touch(0x0012AB34).startsWith("TOM 00000012AB34 "));
    EXPECT_TRUE(probe.standardError().contains("\"not a tom\""));
    const ProbeResult<QList<quint32>> buffer = ReadTouchedTomBuffer(link());
    ASSERT_EQ(buffer.code, 1);
    // The bad line took up no slot, so the list holds just the good touch.
    EXPECT_EQ(buffer.value, QList<quint32>{0x0012AB34});
}

TEST_P(SimulatorTouchTest, TheEndOfTheTouchInputLeavesTheProbeAnswering) {
    ASSERT_TRUE(start("{}")) << probe.error().toStdString();
    EXPECT_TRUE(probe.touch(0x0012AB34).startsWith("TOM "));
    // The end of the input only stops the touches; it must not end the simulator or hold up its
    // link.
    probe.endTouches();
    // Asking several times shows that the probe goes on answering and that the stored TOM stays in
    // place.
    for (int exchange = 0; exchange < 3; ++exchange) {
        const ProbeResult<quint32> last = ReadLastTouchedTom(link());
        ASSERT_EQ(last.code, 1);
        EXPECT_EQ(last.value, 0x0012AB34u);
    }
    EXPECT_TRUE(prompt.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothLinks, SimulatorTouchTest,
                         ::testing::Values(ProbeKind::Serial, ProbeKind::Usb));

} // namespace
