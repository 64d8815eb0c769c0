// The USB link against a scripted probe behind a fake HID transport: taking the
// probe, the handshake, command exchanges with their attempts, and the faults
// the probe or the operator (unplugging) can cause.
#include "device/UsbLink.h"
#include "EventWait.h"
#include "ScriptedUsbProbe.h"
#include "core/AppInfo.h"
#include "device/FirmwareConstants.h"
#include "device/ProbeCommand.h"
#include "device/UsbProbeExchange.h"
#include "device/UsbState.h"
#include "support/ProbeLockHolder.h"
#include "support/RecordingPrompt.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace {

const QString CommunicationFailure =
    QStringLiteral("Vardelon ile Bağlantı Sağlanamadı!..\nLütfen Vardelon'i Usb portundan "
                   "çıkarıp takarak tekrar deneyiniz:\n");

// Puts the leading zero byte in front of the 16 data bytes, so that the result can be compared
// directly with an entry of transport->written.
QByteArray reportOf(const auto& data16) {
    QByteArray report(1, '\0');
    report.append(reinterpret_cast<const char*>(data16.data()), qsizetype(data16.size()));
    return report;
}

// Gives each test a fresh link, with a fake transport below it and a scripted probe answering
// through that transport. UsbConnected is global and would carry over from one test to the next,
// so it is reset on both sides of a test.
class UsbLinkTest : public ::testing::Test {
protected:
    UsbLinkTest() {
        UsbConnected = false;
        QObject::connect(&link, &UsbLink::probeAccepted, [this] { ++acceptedSignals; });
        QObject::connect(&link, &UsbLink::probeMissing, [this] { ++missingSignals; });
    }
    ~UsbLinkTest() override { UsbConnected = false; }

    // Leaves the link accepted and the list of written reports empty, so that a test counts its
    // own reports from zero, without those of the handshake.
    void acceptProbe() {
        probe.plugIn();
        link.start();
        ASSERT_TRUE(waitUntil([] { return UsbConnected; }));
        transport->written.clear();
    }
    bool resyncWrittenAt(int index) const {
        // value() gives an empty array for an index past the end, so a missing report compares as
        // false instead of stopping the test.
        return transport->written.value(index) == reportOf(Firmware::UsbResync);
    }
    // Uses a new UsbProbeExchange for each call, so that only the link carries state from one
    // exchange to the next. In these tests 1 is success, -1 means that the exchange was refused or
    // its first write failed, and -2 that it failed after the command had gone out.
    int exchange(quint8 code, quint32 address, quint8 length, const QByteArray& data = {},
                 QByteArray* answer = nullptr, bool showErrors = true) {
        UsbProbeExchange usb(link, showErrors);
        return usb.exchange(code, address, length, data, answer);
    }

    // The order of these members matters: the link takes over the transport and uses the prompt,
    // and the probe works on the same transport. Destruction runs backwards, so the probe goes
    // before the link that deletes the transport, and the prompt outlives both.
    FakeHidTransport* transport = new FakeHidTransport; // owned by the link
    RecordingPrompt prompt;
    UsbLink link{std::unique_ptr<HidTransport>(transport), prompt};
    ScriptedUsbProbe probe{*transport};
    int acceptedSignals = 0;
    int missingSignals = 0;
};

TEST_F(UsbLinkTest, HandshakeAcceptsTheProbe) {
    probe.plugIn();
    link.start();
    ASSERT_TRUE(waitUntil([] { return UsbConnected; }));
    EXPECT_TRUE(probe.accepted);
    EXPECT_EQ(acceptedSignals, 1);
    EXPECT_EQ(missingSignals, 0);
    ASSERT_TRUE(transport->opened.has_value());
    EXPECT_EQ(transport->opened->path, ScriptedUsbProbe::device().path);
    // The opening report and one more, which goes out after the probe has answered the first; a
    // silent probe gets just the opening one.
    ASSERT_EQ(transport->written.size(), 2);
    EXPECT_EQ(transport->written[0], reportOf(Firmware::UsbOpen));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(UsbLinkTest, AFailedHandshakeIsSilentAndSendsNoCommands) {
    struct Case {
        const char* name;
        bool answers;
        QByteArray acceptance;
        int writes;
    };
    // The acceptance text is judged after both reports are out, hence 2 writes. Without any answer
    // the handshake stops after the opening report, hence 1.
    const Case cases[] = {
        {"wrong acceptance text", true, QByteArrayLiteral("VRD KBUX"), 2},
        {"silent probe", false, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transport->written.clear();
        probe.answersHandshake = c.answers;
        probe.acceptance = c.acceptance;
        // The first case leaves the probe attached, and plugging it in again would list it twice.
        if (transport->attached.isEmpty())
            probe.plugIn();
        link.start();
        // Running past HandshakeLimit lets the handshake give up before the counts are read, so
        // that a late report or message would be noticed.
        runEvents(UsbLink::HandshakeLimit + 300);
        EXPECT_FALSE(UsbConnected);
        EXPECT_EQ(acceptedSignals, 0);
        EXPECT_EQ(transport->written.size(), c.writes);
        EXPECT_TRUE(prompt.shown.isEmpty());
    }
}

TEST_F(UsbLinkTest, DevicesOfOtherMakersAreListedButIgnored) {
    // Each entry shares just one of its two ids with the probe, which shows that vendor and
    // product must both match.
    const HidDeviceInfo others[] = {
        {0x05D9, 0x0040, QStringLiteral("same vendor")},
        {0x1234, 0x003F, QStringLiteral("same product")},
    };
    for (const HidDeviceInfo& other : others)
        transport->plug(other);
    link.start();
    ASSERT_TRUE(waitUntil([this] { return missingSignals > 0; }));
    EXPECT_EQ(link.deviceList().size(), 2);
    EXPECT_FALSE(link.hasProbe());
    EXPECT_FALSE(transport->opened.has_value());
    // A report that must not come cannot be waited for, so the link gets 50 ms in which it could
    // have written one.
    runEvents(50);
    EXPECT_TRUE(transport->written.isEmpty());
    EXPECT_FALSE(UsbConnected);

    // Beside them, the probe is taken.
    probe.plugIn();
    ASSERT_TRUE(waitUntil([] { return UsbConnected; }));
    EXPECT_EQ(link.deviceList().size(), 3);
    EXPECT_EQ(transport->opened->path, ScriptedUsbProbe::device().path);
}

TEST_F(UsbLinkTest, AProbeThatCannotBeOpenedIsReportedAndMissing) {
    transport->openError = QStringLiteral("Permission denied");
    link.start();
    // This first signal comes from starting with nothing attached, which is no error and shows no
    // message. The second one, below, follows the failed opening.
    ASSERT_TRUE(waitUntil([this] { return missingSignals == 1; }));
    EXPECT_TRUE(prompt.shown.isEmpty());
    probe.plugIn();
    ASSERT_TRUE(waitUntil([this] { return missingSignals == 2; }));
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, QStringLiteral("Permission denied"));
    EXPECT_EQ(prompt.shown[0].caption, ApplicationTitle());
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
    EXPECT_FALSE(link.hasProbe());
}

TEST_F(UsbLinkTest, UnpluggingForgetsTheAcceptance) {
    acceptProbe();
    transport->unplugAll();
    ASSERT_TRUE(waitUntil([this] { return missingSignals > 0; }));
    EXPECT_FALSE(UsbConnected);
    EXPECT_FALSE(link.hasProbe());
    // Without a probe the exchange is refused at once, and silently even though showErrors is on.
    EXPECT_EQ(exchange(ProbeCommand::ReadClock, 0, 6), -1);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(UsbLinkTest, TheStatusBlockArrivesInSixPackets) {
    acceptProbe();
    UsbFrame frame;
    frame.setCommand(ProbeCommand::ReadEeprom, 0, 93);
    // Sent on the link directly, not through exchange(), so that the raw frame can be inspected
    // after the answer was put into it.
    EXPECT_EQ(link.SendUsbCommand(frame, true), 1);
    const QByteArray status = probe.control.left(93);
    // The answer is laid over the data area: 93 bytes fill 6 to 98 and the checksum follows in 99.
    // Six packets hold 96 bytes, so two zeros remain behind it.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(frame.bytes.data()) + 6, 93), status);
    quint8 sum = 0;
    for (char byte : status)
        sum += quint8(byte);
    EXPECT_EQ(frame.bytes[99], sum);
    EXPECT_EQ(frame.bytes[100], 0); // the rest of the sixth packet
    // A frame of 112 bytes goes out as seven reports of 16. An eighth entry would mean a
    // resynchronisation.
    EXPECT_EQ(transport->written.size(), 7);
    EXPECT_EQ(probe.frames, 1);
    EXPECT_EQ(probe.badFrames, 0);
    // The busy display was used, and each start was matched by an end.
    EXPECT_EQ(prompt.busyDepth, 0);
    EXPECT_GT(prompt.busyCalls, 0);

    QByteArray answer;
    EXPECT_EQ(exchange(ProbeCommand::ReadEeprom, 0, 93, {}, &answer), 1);
    EXPECT_EQ(answer, status);
}

TEST_F(UsbLinkTest, CommandsReachTheProbe) {
    acceptProbe();
    const QByteArray tom = QByteArray::fromHex("34ab1200");
    // The address is 256 + 12 = 268, the place the probe's memory is then checked at and read back
    // from.
    EXPECT_EQ(exchange(ProbeCommand::WriteDataMemory, 256 + 4 * 3, 4, tom), 1);
    EXPECT_EQ(probe.data.mid(268, 4), tom);
    QByteArray answer;
    EXPECT_EQ(exchange(ProbeCommand::ReadDataMemory, 268, 4, {}, &answer), 1);
    EXPECT_EQ(answer, tom);

    const QByteArray clock = QByteArray::fromHex("1f0c09173b3a");
    // The length is 0 although six data bytes go along: this command is answered by an
    // acknowledgement, not by data.
    EXPECT_EQ(exchange(ProbeCommand::SetClock, 0, 0, clock), 1);
    EXPECT_EQ(probe.clock, clock);
    EXPECT_EQ(exchange(ProbeCommand::ReadClock, 0, 6, {}, &answer), 1);
    EXPECT_EQ(answer, clock);
    EXPECT_EQ(probe.resyncs, 0);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(UsbLinkTest, AWrongAcknowledgementUsesUpTheThreeAttempts) {
    for (bool showErrors : {true, false}) {
        SCOPED_TRACE(showErrors);
        // A failed exchange does not take back the acceptance, so the second round goes on with
        // the same connection.
        if (!UsbConnected)
            acceptProbe();
        transport->written.clear();
        prompt.shown.clear();
        probe.resyncs = 0;
        probe.frames = 0;
        probe.acknowledgement = QByteArrayLiteral("Komut NO");
        EXPECT_EQ(exchange(ProbeCommand::WriteEeprom, 34, 2, QByteArray::fromHex("0700"), nullptr,
                           showErrors),
                  -2);
        EXPECT_EQ(probe.frames, 3);
        // Resynchronisation happens between attempts, not after the last one, so three attempts
        // need two.
        EXPECT_EQ(probe.resyncs, 2);
        // Seven reports, the resynchronisation, seven, the resynchronisation, seven.
        ASSERT_EQ(transport->written.size(), 23);
        // Reports 0 to 6 are the first attempt and 8 to 14 the second, which puts the
        // resynchronisations at 7 and 15. Reports 16 to 22 are the third attempt.
        for (int index = 0; index < 23; ++index)
            EXPECT_EQ(resyncWrittenAt(index), index == 7 || index == 15) << index;
        if (showErrors) {
            ASSERT_EQ(prompt.shown.size(), 1);
            EXPECT_EQ(prompt.shown[0].text, CommunicationFailure);
            EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Haberleşme Hatası"));
            EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
        } else {
            EXPECT_TRUE(prompt.shown.isEmpty());
        }
    }
}

TEST_F(UsbLinkTest, AWrongChecksumIsRetriedAtOnce) {
    acceptProbe();
    // Two bad answers use up all attempts but the last, which then has to succeed.
    probe.wrongChecksums = 2;
    QElapsedTimer clock;
    clock.start();
    QByteArray answer;
    EXPECT_EQ(exchange(ProbeCommand::ReadEeprom, 93, 4, {}, &answer), 1);
    // Three attempts within the limit of a single one show that a complete but wrong answer is
    // dropped as soon as it is judged, without waiting for the time-out.
    EXPECT_LT(clock.elapsed(), UsbLink::ExchangeLimit);
    EXPECT_EQ(answer, probe.control.mid(93, 4));
    EXPECT_EQ(probe.frames, 3);
    EXPECT_EQ(probe.resyncs, 2);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(UsbLinkTest, ExtraPacketsRunIntoTheTimeOut) {
    acceptProbe();
    // Two packets arrive where one is expected. The assembler keeps waiting for an exact count, so
    // the time-out is what ends this attempt; the next one gets its single packet and succeeds.
    probe.extraPackets = 1;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(exchange(ProbeCommand::SetClock, 0, 0, QByteArray(6, '\1')), 1);
    // The 50 ms allow for timers that fire a little early.
    EXPECT_GE(clock.elapsed(), UsbLink::ExchangeLimit - 50);
    EXPECT_EQ(probe.frames, 2);
    EXPECT_EQ(probe.resyncs, 1);
}

TEST_F(UsbLinkTest, UnpluggingDuringAnExchangeFailsIt) {
    acceptProbe();
    probe.unplugOnCommand = true;
    QElapsedTimer clock;
    clock.start();
    // The command had gone out before the probe vanished, so this is -2 and not the -1 of an
    // exchange started without a probe.
    EXPECT_EQ(exchange(ProbeCommand::ReadEeprom, 0, 93), -2);
    EXPECT_LT(clock.elapsed(), UsbLink::ExchangeLimit); // no waiting for a probe that is gone
    EXPECT_FALSE(UsbConnected);
    EXPECT_EQ(missingSignals, 1);
    EXPECT_EQ(probe.frames, 1); // no resynchronisation nor attempt without a device
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(UsbLinkTest, AFailedWriteIsToldWithTheSystemText) {
    acceptProbe();
    transport->failWrites = true;
    // The very first report fails, so nothing reached the probe and no further attempt is made.
    // The one message is the system's, without the general communication failure after it.
    EXPECT_EQ(exchange(ProbeCommand::ReadClock, 0, 6), -1);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, transport->writeError);
    EXPECT_EQ(prompt.shown[0].caption, ApplicationTitle());
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
    // The busy display must be taken down on this early way out too.
    EXPECT_EQ(prompt.busyDepth, 0);
}

TEST_F(UsbLinkTest, AFailedResynchronisationEndsTheExchange) {
    acceptProbe();
    probe.acknowledgement = QByteArrayLiteral("Komut NO");
    // The first attempt's seven reports go out, the resynchronisation fails.
    transport->onWrite = [this, inner = transport->onWrite](const QByteArray& report) {
        // The handler installed before is kept in `inner` and called first; without it the
        // scripted probe would no longer see the reports and could not answer.
        inner(report);
        // Writes start failing once the seventh report is out, so the eighth, the
        // resynchronisation, is the first to be refused.
        if (transport->written.size() == 7)
            transport->failWrites = true;
    };
    EXPECT_EQ(exchange(ProbeCommand::WriteEeprom, 0, 1, QByteArray(1, '\x5d')), -2);
    // The failed write has already been told under the application's title, so the message about
    // exhausted attempts does not follow.
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].caption, ApplicationTitle());
}

TEST_F(UsbLinkTest, AnUnknownCodeIsNotAwaited) {
    acceptProbe();
    QElapsedTimer clock;
    clock.start();
    // The assembler judges an unknown code as wrong at once. The three attempts still run, giving
    // the usual 23 reports, but none of them spends time waiting.
    EXPECT_EQ(exchange(0x55, 0, 0), -2);
    EXPECT_LT(clock.elapsed(), UsbLink::ExchangeLimit);
    EXPECT_EQ(transport->written.size(), 23);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, CommunicationFailure);
}

TEST_F(UsbLinkTest, AnswersThatCannotFitTheFrameAreNotAsked) {
    acceptProbe();
    // The limit is 105 bytes: they fill the frame from byte 6 to 110 and leave byte 111 for the
    // checksum. One byte more is refused in either direction before a report is written.
    EXPECT_EQ(exchange(ProbeCommand::ReadDataMemory, 0, 106), -1);
    EXPECT_EQ(exchange(ProbeCommand::WriteDataMemory, 0, 106, QByteArray(106, '\0')), -1);
    EXPECT_TRUE(transport->written.isEmpty());
    QByteArray answer;
    EXPECT_EQ(exchange(ProbeCommand::ReadDataMemory, 0, 105, {}, &answer), 1);
    EXPECT_EQ(answer, probe.data.left(105));
}

// Another program (a scheduled download) has the probe when it is plugged in:
// not even the opening report goes out until it lets go.
TEST_F(UsbLinkTest, TheHandshakeWaitsWhileAnotherProgramHasTheProbe) {
    // Taken before the probe is plugged in, so that the link finds the device locked at its very
    // first attempt.
    ProbeLockHolder other(ScriptedUsbProbe::device().path);
    ASSERT_TRUE(other.holds());
    QStringList refusals;
    QObject::connect(&link, &UsbLink::probeRefused,
                     [&](const QString& reason) { refusals << reason; });
    probe.plugIn();
    link.start();
    ASSERT_TRUE(waitUntil([&] { return !refusals.isEmpty(); }));
    EXPECT_EQ(refusals[0], QStringLiteral("Vardelon başka bir program tarafından kullanılıyor."));
    EXPECT_TRUE(transport->written.isEmpty());
    EXPECT_FALSE(UsbConnected);
    EXPECT_TRUE(prompt.shown.isEmpty()) << "the desktop program waits quietly";

    other.crash();
    // Nothing is plugged in when the lock is given up, so the link has to try again by itself. The
    // wait covers one HandshakeRetry and two seconds of slack.
    ASSERT_TRUE(waitUntil([] { return UsbConnected; }, UsbLink::HandshakeRetry + 2000));
    EXPECT_TRUE(probe.accepted);
    EXPECT_FALSE(ProbeLockHolder::isLocked(ScriptedUsbProbe::device().path))
        << "the accepted probe is not kept from other programs between exchanges";
}

TEST_F(UsbLinkTest, AnExchangeIsRefusedWhileAnotherProgramHasTheProbe) {
    acceptProbe();
    ProbeLockHolder other(ScriptedUsbProbe::device().path);
    ASSERT_TRUE(other.holds());
    EXPECT_EQ(exchange(ProbeCommand::ReadClock, 0, 6), -1);
    // The lock is checked before the first report and before the busy display, so a refused
    // exchange leaves no trace on the line.
    EXPECT_TRUE(transport->written.isEmpty());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text,
              QStringLiteral("Vardelon başka bir program tarafından kullanılıyor."));
    EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Haberleşme Hatası"));
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_EQ(prompt.busyCalls, 0);

    other.crash();
    // The refusal did not cost the acceptance: the same link works again without a new handshake.
    EXPECT_EQ(exchange(ProbeCommand::ReadClock, 0, 6), 1);
}

// An operation is many exchanges: between them no other program may come in.
TEST_F(UsbLinkTest, AnOperationKeepsTheProbeBetweenItsExchanges) {
    acceptProbe();
    const QString device = ScriptedUsbProbe::device().path;
    {
        // The temporary exchange is gone after this statement; the reservation lives on in the
        // returned Hold until the block ends.
        const ProbeDeviceLock::Hold operation = UsbProbeExchange(link).reserve();
        ASSERT_EQ(operation.state(), ProbeDeviceLock::State::Held);
        EXPECT_EQ(exchange(ProbeCommand::ReadEeprom, 0, 93), 1);
        // The exchange above ran under the reservation and was not refused by it. Its own end must
        // not give the device up either, or another program could come in before the next
        // exchange.
        EXPECT_TRUE(ProbeLockHolder::isLocked(device));
        EXPECT_EQ(exchange(ProbeCommand::ReadClock, 0, 6), 1);
    }
    // Leaving the block destroyed the Hold, and with it the last claim on the device.
    EXPECT_FALSE(ProbeLockHolder::isLocked(device));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

} // namespace
