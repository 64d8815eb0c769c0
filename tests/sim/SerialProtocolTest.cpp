// The serial probe's bytes on the line: wake-up, frames, sync-headed answers and
// the faults that can be injected into them.
#include "SerialLine.h"

#include "core/Clock.h"
#include "device/ProbeCommand.h"
#include "sim/FirmwareModel.h"
#include "sim/ScenarioLoader.h"
#include "sim/SerialProtocol.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// The protocols that a test builds work on the fixture's model_, so a command sent over the line
// can be checked directly in the probe's memory.
class SerialProtocolTest : public ::testing::Test {
protected:
    void SetUp() override {
        setAppClock(&clock_);
        SimScenario scenario;
        // A known number, so that tests can find it in an answer and see whether a write changed
        // it.
        scenario.probeNumber = 300;
        ScenarioLoader::apply(scenario, model_);
    }
    void TearDown() override { setAppClock(nullptr); }

    // A protocol with `faults`; `sleepAfterMs` 0 keeps the probe awake.
    SerialProtocol protocol(const SimFaults& faults = {}, int sleepAfterMs = 0) {
        return SerialProtocol(model_, faults, sleepAfterMs, 7);
    }

    // The descrambled answer to one command, which must hold a header at
    // `noise`, `length` data bytes and the checksum, and nothing else.
    static QByteArray dataOf(const QByteArray& line, int length, int noise = 0) {
        // The result still ends with the checksum: it is length + 1 bytes long, and callers
        // compare left(length) with the byte at length.
        const QByteArray plain = SerialLine::descramble(line);
        EXPECT_EQ(plain.size(), noise + 5 + length + 1);
        EXPECT_EQ(SerialLine::headerAt(plain), noise) << "first valid header";
        // A host whose window starts out as zeros may see a header too early. The header 1 1 0 2 4
        // is valid, but with a zero before it 0 1 1 0 2 is valid as well, one byte ahead. The
        // answer must not begin with such bytes.
        EXPECT_EQ(SerialLine::headerAt(QByteArray(4, '\0') + plain), noise + 4)
            << "first valid header after a window of zeros";
        return plain.mid(noise + 5);
    }

    FixedClock clock_{QDateTime(QDate(2014, 6, 15), QTime(12, 0))};
    FirmwareModel model_{ProbeKind::Serial};
};

TEST_F(SerialProtocolTest, ASleepingProbeAnswersOnlyTheWakeUp) {
    SerialProtocol line = protocol();
    // The command is dropped, not kept for later: the wake-up that follows yields the ready bytes
    // and nothing more.
    EXPECT_TRUE(line.receive(SerialLine::command(ProbeCommand::ReadClock, 0, 6), 0).isEmpty());
    EXPECT_EQ(SerialLine::descramble(line.receive(SerialLine::wakeUp(), 0)), SerialLine::ready());
    EXPECT_FALSE(line.receive(SerialLine::command(ProbeCommand::ReadClock, 0, 6), 0).isEmpty());
}

TEST_F(SerialProtocolTest, ADataCommandGetsHeaderDataAndChecksum) {
    SerialProtocol line = protocol();
    line.receive(SerialLine::wakeUp(), 0);
    // Reads the 31 bytes of the status block; the answer carries one more, the checksum.
    const QByteArray answer =
        dataOf(line.receive(SerialLine::command(ProbeCommand::ReadEeprom, 0, 31), 0), 31);
    EXPECT_EQ(answer.left(31), model_.controlMemory().read(0, 31));
    // The checksum is the sum of the data bytes modulo 256, without the header.
    EXPECT_EQ(quint8(answer.at(31)), SerialLine::sum(answer.left(31)));
    // Low byte first: 300 is 0x012C and arrives as 2C 01 at offsets 22 and 23.
    EXPECT_EQ(quint8(answer.at(22)) | (quint8(answer.at(23)) << 8), 300) << "probe number";
}

TEST_F(SerialProtocolTest, AnAcknowledgementIsTheHeaderAloneAndTheWriteIsDone) {
    SerialProtocol line = protocol();
    line.receive(SerialLine::wakeUp(), 0);
    const QByteArray number("\x39\x05", 2); // 1337
    const QByteArray plain = SerialLine::descramble(
        line.receive(SerialLine::command(ProbeCommand::WriteEeprom, 22, 2, number), 0));
    // Five bytes are the bare header: an acknowledgement has no data and no checksum after it.
    ASSERT_EQ(plain.size(), 5);
    EXPECT_TRUE(SerialLine::isHeader(plain, 0));
    EXPECT_EQ(model_.controlMemory().readLittleEndian(22, 2), 1337u);
}

TEST_F(SerialProtocolTest, BytesArrivingOneByOneMakeTheSameExchange) {
    SerialProtocol line = protocol();
    QByteArray answer;
    const QByteArray sent =
        SerialLine::wakeUp() + SerialLine::command(ProbeCommand::ReadVersion, 0, 32);
    // With one byte per call, the receiver has to keep half a wake-up or frame between calls. The
    // first three bytes collected are the ready answer, the rest the version.
    for (const char byte : sent)
        answer += line.receive(QByteArray(1, byte), 0);
    ASSERT_EQ(SerialLine::descramble(answer.left(3)), SerialLine::ready());
    EXPECT_EQ(dataOf(answer.mid(3), 32).left(26), FirmwareModel::defaultIdentification().left(26));
}

TEST_F(SerialProtocolTest, HeadersVaryFromAnswerToAnswer) {
    SerialProtocol line = protocol();
    line.receive(SerialLine::wakeUp(), 0);
    QSet<QByteArray> headers;
    for (int i = 0; i < 20; ++i) {
        const QByteArray plain = SerialLine::descramble(
            line.receive(SerialLine::command(ProbeCommand::SetClock, 0, 0), 0));
        ASSERT_TRUE(SerialLine::isHeader(plain, 0));
        headers.insert(plain);
    }
    // The bound lies well below 20, since varying headers may repeat by chance; a fixed header
    // would give 1.
    EXPECT_GT(headers.size(), 10);
}

TEST_F(SerialProtocolTest, BrokenFramesAndUnknownCodesGetNoAnswer) {
    SerialProtocol line = protocol();
    line.receive(SerialLine::wakeUp(), 0);
    QByteArray badSum = SerialLine::command(ProbeCommand::ReadClock, 0, 6);
    // The checksum is byte 36 of the frame, after the four letters of "typl". Scrambling works
    // byte by byte, so changing the line byte changes that one plain byte.
    badSum[4 + 36] = char(quint8(badSum.at(40)) + 1);
    QByteArray badTrailer = SerialLine::command(ProbeCommand::ReadClock, 0, 6);
    // Byte 44 is the last of the 45 on the line, the final letter of the trailer; the checksum
    // stays right, so the trailer must be checked by itself.
    badTrailer[44] = char(quint8(badTrailer.at(44)) + 1);
    EXPECT_TRUE(line.receive(badSum, 0).isEmpty());
    EXPECT_TRUE(line.receive(badTrailer, 0).isEmpty());
    // Here the frame is sound and the code is the one thing wrong.
    EXPECT_TRUE(line.receive(SerialLine::command(0x55, 0, 4), 0).isEmpty());
    EXPECT_FALSE(line.receive(SerialLine::command(ProbeCommand::ReadClock, 0, 6), 0).isEmpty())
        << "the next good frame is answered";
}

TEST_F(SerialProtocolTest, AnIdleProbeFallsAsleepAndNeedsANewWakeUp) {
    SerialProtocol line = protocol({}, 1000);
    line.receive(SerialLine::wakeUp(), 0);
    EXPECT_FALSE(line.receive(SerialLine::command(ProbeCommand::ReadClock, 0, 6), 900).isEmpty());
    // 1800 ms after the wake-up but 900 after the last answer: it passes only if the answer
    // restarted the 1000 ms.
    EXPECT_FALSE(line.receive(SerialLine::command(ProbeCommand::ReadClock, 0, 6), 1800).isEmpty())
        << "an answered command keeps it awake";
    // 1001 ms after the last answered command, just over the limit.
    EXPECT_TRUE(line.receive(SerialLine::command(ProbeCommand::ReadClock, 0, 6), 2801).isEmpty());
    line.receive(SerialLine::wakeUp(), 2900);
    EXPECT_FALSE(line.receive(SerialLine::command(ProbeCommand::ReadClock, 0, 6), 2900).isEmpty());
}

TEST_F(SerialProtocolTest, NoiseGoesBeforeTheHeaderWithoutAHeaderInIt) {
    SimFaults faults;
    faults.noiseBytes = 40;
    SerialProtocol line = protocol(faults);
    line.receive(SerialLine::wakeUp(), 0);
    // Repeated because a header could turn up in varying noise by chance; dataOf requires the
    // first valid one to begin right at byte 40 each time.
    for (int i = 0; i < 30; ++i) {
        const QByteArray answer =
            dataOf(line.receive(SerialLine::command(ProbeCommand::ReadClock, 0, 6), 0), 6, 40);
        ASSERT_EQ(answer.left(6), model_.clock().read());
    }
}

TEST_F(SerialProtocolTest, GivenNoiseIsSentAsGiven) {
    SimFaults faults;
    // A header inside the noise: the host takes it for the answer's.
    faults.noise = QByteArray("\x01\x02\x03\x00\x06", 5);
    SerialProtocol line = protocol(faults);
    line.receive(SerialLine::wakeUp(), 0);
    const QByteArray plain =
        SerialLine::descramble(line.receive(SerialLine::command(ProbeCommand::SetClock, 0, 0), 0));
    ASSERT_EQ(plain.size(), 10);
    // The given bytes pass the header check themselves: 1 + 2 = 3 + 0, and their sum is 6. They
    // must arrive unchanged, unlike the noise made to a length.
    EXPECT_EQ(plain.left(5), faults.noise);
    EXPECT_TRUE(SerialLine::isHeader(plain, 5));
}

TEST_F(SerialProtocolTest, EveryKthChecksumIsWrong) {
    SimFaults faults;
    faults.badChecksumEvery = 2;
    SerialProtocol line = protocol(faults);
    line.receive(SerialLine::wakeUp(), 0);
    for (int i = 1; i <= 4; ++i) {
        // Must not count towards the two. If it did, each data answer here would be the second of
        // a pair and all four checksums would be wrong.
        line.receive(SerialLine::command(ProbeCommand::SetClock, 0, 0), 0); // no checksum
        const QByteArray answer =
            dataOf(line.receive(SerialLine::command(ProbeCommand::ReadEeprom, 0, 8), 0), 8);
        // Answers 1 and 3 have the right sum, 2 and 4 a wrong one.
        EXPECT_EQ(quint8(answer.at(8)) == SerialLine::sum(answer.left(8)), i % 2 == 1)
            << "answer " << i;
    }
}

TEST_F(SerialProtocolTest, ASilentProbeStillWakesButRunsNoMoreCommands) {
    SimFaults faults;
    // One command is still answered; from the second on the probe is silent.
    faults.silentAfter = 1;
    SerialProtocol line = protocol(faults);
    line.receive(SerialLine::wakeUp(), 0);
    EXPECT_FALSE(line.receive(SerialLine::command(ProbeCommand::SetClock, 0, 0), 0).isEmpty());
    EXPECT_TRUE(
        line.receive(
                SerialLine::command(ProbeCommand::WriteEeprom, 22, 2, QByteArray("\x01\x00", 2)), 0)
            .isEmpty());
    // The write would have put 1 here. Silence thus means that the command was not carried out,
    // not just that its answer was lost.
    EXPECT_EQ(model_.controlMemory().readLittleEndian(22, 2), 300u) << "not run";
    EXPECT_EQ(SerialLine::descramble(line.receive(SerialLine::wakeUp(), 0)), SerialLine::ready());
}

TEST_F(SerialProtocolTest, AProbeThatNeverWakesAnswersNothing) {
    SimFaults faults;
    faults.silentWakeup = true;
    SerialProtocol line = protocol(faults);
    EXPECT_TRUE(line.receive(SerialLine::wakeUp(), 0).isEmpty());
    // Without a completed wake-up the probe stays asleep, so a correct command is ignored as well.
    EXPECT_TRUE(line.receive(SerialLine::command(ProbeCommand::ReadClock, 0, 6), 0).isEmpty());
}

} // namespace
