// The USB probe's reports: handshake, frames, acknowledgements and data answers
// over packets, and the faults that can be injected into them.
#include "UsbHost.h"

#include "core/Clock.h"
#include "device/ProbeCommand.h"
#include "sim/FirmwareModel.h"
#include "sim/ScenarioLoader.h"
#include "sim/UsbProtocol.h"

#include <gtest/gtest.h>

namespace {

class UsbProtocolTest : public ::testing::Test {
protected:
    // The scenario gives the battery a value of its own that the status test can look for. The
    // fixed clock goes in first, so nothing here depends on the time of the run.
    void SetUp() override {
        setAppClock(&clock_);
        SimScenario scenario;
        scenario.batteryMillivolts = 4201;
        ScenarioLoader::apply(scenario, model_);
    }
    // The application clock points at a member of this fixture, so it has to be taken out before
    // the fixture is destroyed.
    void TearDown() override { setAppClock(nullptr); }

    // Each test makes its own protocol on the shared model, without faults unless it passes some.
    UsbProtocol protocol(const SimFaults& faults = {}) { return UsbProtocol(model_, faults, 11); }

    // Plugs in and runs the handshake; returns the acceptance packet.
    static QByteArray handshake(UsbProtocol& probe) {
        probe.plugIn();
        const UsbReply challenge = probe.receive(UsbHost::opening());
        // EXPECT and an early return, because the ASSERT macros work only in functions that return
        // void. Without a challenge there is nothing to answer.
        EXPECT_EQ(challenge.packets.size(), 1);
        if (challenge.packets.isEmpty())
            return {};
        const UsbReply accepted = probe.receive(UsbHost::answerTo(challenge.packets.first()));
        // value(0) gives an empty packet when the answer was refused, so callers can compare it
        // without a size check.
        return accepted.packets.value(0);
    }

    // Adds up the replies to all reports of a frame. The unplug flag is kept once it was set,
    // whichever report brought it.
    static UsbReply send(UsbProtocol& probe, const QList<QByteArray>& reports) {
        UsbReply reply;
        for (const QByteArray& report : reports) {
            const UsbReply one = probe.receive(report);
            reply.packets += one.packets;
            reply.unplug = reply.unplug || one.unplug;
        }
        return reply;
    }

    FixedClock clock_{QDateTime(QDate(2014, 6, 15), QTime(12, 0))};
    FirmwareModel model_{ProbeKind::Usb};
};

TEST_F(UsbProtocolTest, TheRightResponseIsAcceptedAndCommandsAreAnswered) {
    UsbProtocol probe = protocol();
    const QByteArray accepted = handshake(probe);
    ASSERT_EQ(accepted.size(), 16);
    EXPECT_EQ(accepted.left(8), UsbHost::bytesOf(Firmware::UsbAccept));
    EXPECT_TRUE(probe.accepted());
    EXPECT_EQ(send(probe, UsbHost::command(ProbeCommand::SetClock, 0, 0)).packets.size(), 1);
}

TEST_F(UsbProtocolTest, ChallengesDifferFromOnePlugToTheNext) {
    UsbProtocol probe = protocol();
    probe.plugIn();
    const QByteArray first = probe.receive(UsbHost::opening()).packets.value(0);
    probe.plugIn();
    const QByteArray second = probe.receive(UsbHost::opening()).packets.value(0);
    EXPECT_EQ(first.size(), 16);
    // An answer is worked out from its challenge, so with a new challenge at each plug-in an
    // earlier answer no longer fits.
    EXPECT_NE(first, second);
}

TEST_F(UsbProtocolTest, AWrongResponseGetsNothingAndCommandsAreIgnored) {
    UsbProtocol probe = protocol();
    probe.plugIn();
    EXPECT_TRUE(send(probe, UsbHost::command(ProbeCommand::SetClock, 0, 0)).packets.isEmpty())
        << "no commands before the handshake";
    QByteArray challenge = probe.receive(UsbHost::opening()).packets.value(0);
    // Byte 3 of the challenge goes only into byte 3 of the answer, so this one wrong byte out of
    // 16 has to be enough for a refusal.
    challenge[3] = char(quint8(challenge.at(3)) + 1);
    EXPECT_TRUE(probe.receive(UsbHost::answerTo(challenge)).packets.isEmpty());
    EXPECT_FALSE(probe.accepted());
    // The refusal must leave the probe closed to commands, just as it was before the opening.
    EXPECT_TRUE(send(probe, UsbHost::command(ProbeCommand::SetClock, 0, 0)).packets.isEmpty());
    EXPECT_EQ(handshake(probe).left(8), UsbHost::bytesOf(Firmware::UsbAccept))
        << "a new opening starts over";
}

TEST_F(UsbProtocolTest, TheStatusBlockArrivesOverSixPackets) {
    UsbProtocol probe = protocol();
    handshake(probe);
    const UsbReply reply = send(probe, UsbHost::command(ProbeCommand::ReadEeprom, 0, 93));
    ASSERT_EQ(reply.packets.size(), 6);
    QByteArray joined;
    for (const QByteArray& packet : reply.packets) {
        ASSERT_EQ(packet.size(), 16);
        joined += packet;
    }
    const QByteArray status = model_.controlMemory().read(0, 93);
    // 93 data bytes and the sum at index 93 make 94 of the 96 bytes in six packets; the last two
    // are not compared.
    EXPECT_EQ(joined.left(93), status);
    quint8 sum = 0;
    for (const char byte : status)
        sum = quint8(sum + quint8(byte));
    EXPECT_EQ(quint8(joined.at(93)), sum);
    // The battery voltage lies at 9 and 10, low byte first: 4201 is 0x1069, so 0x69 comes before
    // 0x10.
    EXPECT_EQ(quint8(joined.at(9)) | (quint8(joined.at(10)) << 8), 4201) << "battery";
}

TEST_F(UsbProtocolTest, PacketCountFollowsTheAnswerLength) {
    UsbProtocol probe = protocol();
    handshake(probe);
    // The sum counts as one more byte: 15 data bytes make 16 and fit one packet, 16 make 17 and
    // need two, 105 make 106 and need seven. Even length 0 sends a packet, for the sum.
    for (const auto& [length, packets] :
         {std::pair{0, 1}, {4, 1}, {15, 1}, {16, 2}, {31, 2}, {32, 3}, {105, 7}}) {
        EXPECT_EQ(send(probe, UsbHost::command(ProbeCommand::ReadDataMemory, 256, quint8(length)))
                      .packets.size(),
                  packets)
            << "length " << length;
    }
}

TEST_F(UsbProtocolTest, WritesAreAcknowledgedWithKomutOkAndUseThirtyTwoBitAddresses) {
    UsbProtocol probe = protocol();
    handshake(probe);
    // The address needs more than 16 bits. A probe that kept only the lower two bytes would use
    // 0x5678, which is why the address is part of this test.
    const UsbReply reply = send(
        probe, UsbHost::command(ProbeCommand::WriteDataMemory, 0x00045678, 4, "\x34\xAB\x12\x07"));
    ASSERT_EQ(reply.packets.size(), 1);
    EXPECT_EQ(reply.packets.first().left(8), QByteArrayLiteral("Komut OK"));
    const QByteArray read =
        send(probe, UsbHost::command(ProbeCommand::ReadDataMemory, 0x00045678, 4)).packets.value(0);
    // The fifth byte is the sum: 0x34 + 0xAB + 0x12 + 0x07 = 0xF8.
    EXPECT_EQ(read.left(5), QByteArray("\x34\xAB\x12\x07\xF8", 5));
}

TEST_F(UsbProtocolTest, ResynchronisationStartsANewFrame) {
    UsbProtocol probe = protocol();
    handshake(probe);
    const QList<QByteArray> frame = UsbHost::command(ProbeCommand::ReadClock, 0, 6);
    // Three of seven reports leave the frame unfinished, so nothing is answered yet.
    EXPECT_TRUE(send(probe, frame.mid(0, 3)).packets.isEmpty());
    EXPECT_TRUE(probe.receive(UsbHost::resync()).packets.isEmpty());
    // Without the resynchronisation the first four of these reports would fill up the old frame,
    // and the checksum would be looked for in the wrong place.
    const UsbReply reply = send(probe, frame);
    ASSERT_EQ(reply.packets.size(), 1);
    // The two readings can be compared because the clock stands still.
    EXPECT_EQ(reply.packets.first().left(6), model_.clock().read());
}

TEST_F(UsbProtocolTest, FramesWithAWrongChecksumAndOtherMessagesAreIgnored) {
    UsbProtocol probe = protocol();
    handshake(probe);
    QList<QByteArray> frame = UsbHost::command(ProbeCommand::ReadClock, 0, 6);
    // Byte 0 of a report is its number, so index 16 of the seventh report is frame byte 6 * 16 +
    // 15 = 111, the checksum.
    frame[6][16] = char(quint8(frame[6].at(16)) + 1);
    EXPECT_TRUE(send(probe, frame).packets.isEmpty());
    // Only the 16 data bytes, without the report number in front.
    EXPECT_TRUE(probe.receive(QByteArray(16, '\0')).packets.isEmpty()) << "too short";
    EXPECT_TRUE(probe.receive(QByteArray(1, '\1') + UsbHost::opening().mid(1)).packets.isEmpty())
        << "another report number";
    // No resynchronisation is sent here: the refused frame and messages must leave nothing behind
    // that would shift the next frame.
    EXPECT_EQ(send(probe, UsbHost::command(ProbeCommand::ReadClock, 0, 6)).packets.size(), 1);
}

TEST_F(UsbProtocolTest, InjectedFaults) {
    SimFaults faults;
    faults.acceptText = QByteArrayLiteral("VRD RED");
    faults.wrongAcknowledgement = true;
    faults.extraPackets = 2;
    faults.badChecksumEvery = 1;
    UsbProtocol probe = protocol(faults);
    // The seven characters of the text are filled up with nine zeros to a full packet.
    EXPECT_EQ(handshake(probe), QByteArrayLiteral("VRD RED") + QByteArray(9, '\0'));

    const UsbReply ack = send(probe, UsbHost::command(ProbeCommand::SetClock, 0, 0));
    ASSERT_EQ(ack.packets.size(), 3);
    // The wrong acknowledgement differs in the eighth character only, so a host that compared
    // fewer would take it for a good one.
    EXPECT_EQ(ack.packets.first().left(7), QByteArrayLiteral("Komut O"));
    EXPECT_NE(ack.packets.first().left(8), QByteArrayLiteral("Komut OK"));

    const UsbReply data = send(probe, UsbHost::command(ProbeCommand::ReadEeprom, 0, 4));
    // Four data bytes and the sum fit one packet; the other two are the extra ones.
    ASSERT_EQ(data.packets.size(), 3);
    quint8 sum = 0;
    for (int i = 0; i < 4; ++i)
        sum = quint8(sum + quint8(data.packets.first().at(i)));
    EXPECT_NE(quint8(data.packets.first().at(4)), sum);
}

TEST_F(UsbProtocolTest, UnplugAndSilenceAfterCountedExchanges) {
    SimFaults faults;
    faults.unplugAfter = 2;
    faults.silentAfter = 3;
    UsbProtocol probe = protocol(faults);
    handshake(probe);
    EXPECT_FALSE(send(probe, UsbHost::command(ProbeCommand::ReadClock, 0, 6)).unplug);
    // The second exchange reaches unplugAfter. Its packet and the unplug flag come in the same
    // reply, so the answer is to be delivered first.
    const UsbReply second = send(probe, UsbHost::command(ProbeCommand::ReadClock, 0, 6));
    EXPECT_EQ(second.packets.size(), 1) << "answered, then pulled out";
    EXPECT_TRUE(second.unplug);

    // Plugging in again does not reset the count, and the handshake itself is not counted: the
    // next command is the third exchange and the one after it meets silentAfter.
    handshake(probe); // plugged in again
    const UsbReply third = send(probe, UsbHost::command(ProbeCommand::ReadClock, 0, 6));
    EXPECT_EQ(third.packets.size(), 1);
    EXPECT_FALSE(third.unplug) << "once only";
    EXPECT_TRUE(send(probe, UsbHost::command(ProbeCommand::ReadClock, 0, 6)).packets.isEmpty());
}

TEST_F(UsbProtocolTest, UnplugAfterNoExchangeHappensRightAfterTheHandshake) {
    SimFaults faults;
    faults.unplugAfter = 0;
    UsbProtocol probe = protocol(faults);
    probe.plugIn();
    const QByteArray challenge = probe.receive(UsbHost::opening()).packets.value(0);
    // The handshake is written out here because the helper returns just the packet and would drop
    // the unplug flag this test is about.
    const UsbReply accepted = probe.receive(UsbHost::answerTo(challenge));
    EXPECT_EQ(accepted.packets.size(), 1);
    EXPECT_TRUE(accepted.unplug);
}

} // namespace
