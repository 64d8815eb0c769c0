// The status poll of the accepted USB probe over the link and a scripted probe:
// when it runs, what it reports, and when it stays off.
#include "device/UsbStatusPoll.h"
#include "EventWait.h"
#include "ScriptedUsbProbe.h"
#include "core/FlagScope.h"
#include "device/ProbeCommand.h"
#include "device/ProbeStatus.h"
#include "device/UsbLink.h"
#include "device/UsbState.h"
#include "support/ProbeLockHolder.h"
#include "support/RecordingPrompt.h"

#include <gtest/gtest.h>

namespace {

class UsbStatusPollTest : public ::testing::Test {
protected:
    UsbStatusPollTest() {
        UsbConnected = false;
        UsbBusy = false;
        QObject::connect(&poll, &UsbStatusPoll::statusRead,
                         [this](const UsbPanelStatus& status) { reports << status; });
        ProbeStatus status;
        status.kind = ProbeKind::Usb;
        status.batteryMilliVolts = 4000;
        status.recordAreaStart = 1000;
        status.recordAreaEnd = 2000;
        status.tomListEnd = 256; // nothing taught: the list ends at its base
        status.readPointer = 1090;
        status.writePointer = 1150; // records at 1100, 1110 ... 1140
        status.probeNumber = 513;
        probe.control.replace(0, 93, status.encode());
    }
    ~UsbStatusPollTest() override {
        UsbConnected = false;
        UsbBusy = false;
    }

    void acceptProbe() {
        probe.plugIn();
        link.start();
        ASSERT_TRUE(waitUntil([] { return UsbConnected; }));
    }

    FakeHidTransport* transport = new FakeHidTransport;
    RecordingPrompt prompt;
    UsbLink link{std::unique_ptr<HidTransport>(transport), prompt};
    ScriptedUsbProbe probe{*transport};
    UsbStatusPoll poll{link};
    QList<UsbPanelStatus> reports;
};

TEST_F(UsbStatusPollTest, StartsASecondAfterAcceptanceThenEveryMinute) {
    EXPECT_FALSE(poll.isActive());
    acceptProbe();
    EXPECT_TRUE(poll.isActive());
    EXPECT_EQ(poll.interval(), UsbStatusPoll::FirstDelay);
    ASSERT_TRUE(waitUntil([this] { return !reports.isEmpty(); }, 3000));
    EXPECT_EQ(reports[0].unreadRecords, 5u);
    EXPECT_EQ(reports[0].batteryLevel, 58); // (4000 - 3650) * 100 / 600
    EXPECT_EQ(reports[0].probeNumber, 513);
    EXPECT_TRUE(poll.isActive());
    EXPECT_EQ(poll.interval(), UsbStatusPoll::Interval);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(UsbStatusPollTest, YieldsToABusyWindow) {
    acceptProbe();
    UsbBusy = true;
    const int frames = probe.frames;
    poll.TmrKayitOkuTimer();
    EXPECT_EQ(probe.frames, frames);
    EXPECT_TRUE(poll.isActive());
    EXPECT_EQ(poll.interval(), UsbStatusPoll::BusyRetry);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(UsbStatusPollTest, StaysOffWithoutAProbeOrAfterAFailedRead) {
    poll.TmrKayitOkuTimer(); // no probe accepted
    EXPECT_FALSE(poll.isActive());
    EXPECT_EQ(transport->written.size(), 0);

    acceptProbe();
    poll.stop();
    probe.wrongChecksums = UsbLink::Attempts;
    poll.TmrKayitOkuTimer();
    EXPECT_FALSE(poll.isActive());
    EXPECT_TRUE(reports.isEmpty());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Haberleşme Hatası"));
}

// A scheduled download in another program has the probe: the poll skips its
// round without a word (no error box every minute) and reads once it is free.
TEST_F(UsbStatusPollTest, SkipsQuietlyWhileAnotherProgramHasTheProbe) {
    acceptProbe();
    poll.stop();
    auto other = std::make_unique<ProbeLockHolder>(ScriptedUsbProbe::device().path);
    ASSERT_TRUE(other->holds());
    const int frames = probe.frames;
    poll.TmrKayitOkuTimer();
    EXPECT_EQ(probe.frames, frames);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(poll.isActive());
    EXPECT_EQ(poll.interval(), UsbStatusPoll::BusyRetry);

    other.reset();
    poll.TmrKayitOkuTimer();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].probeNumber, 513);
}

// The poll's exchange lets events run while it waits. What such an event
// starts (an operation, as "Kayit Aktar" would) finds the probe busy, sends
// nothing, and leaving its scope does not clear the poll's UsbBusy.
TEST_F(UsbStatusPollTest, AnOperationStartedInsideThePollsWaitIsRefused) {
    acceptProbe();
    poll.stop();
    bool busyInside = false;
    bool busyAfterInner = false;
    int innerResult = 0;
    QTimer::singleShot(0, [&] {
        busyInside = UsbBusy;
        {
            const FlagScope operation(UsbBusy);
            UsbFrame frame;
            frame.setCommand(ProbeCommand::ReadClock, 0, 6);
            innerResult = link.SendUsbCommand(frame, true);
        }
        busyAfterInner = UsbBusy;
    });
    poll.TmrKayitOkuTimer();
    EXPECT_TRUE(busyInside);
    EXPECT_EQ(innerResult, -1);
    EXPECT_TRUE(busyAfterInner);
    EXPECT_FALSE(UsbBusy);
    EXPECT_EQ(probe.frames, 1);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].unreadRecords, 5u);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

} // namespace
