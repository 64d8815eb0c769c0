// What a run of an operation does around its link: UsbBusy for the USB probe,
// the wake flag and the pause before the marking for the serial probe.
#include "device/ProbeSession.h"
#include "core/OperatorPrompt.h"
#include "device/SerialProbeExchange.h"
#include "device/UsbState.h"
#include "support/RecordingPrompt.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>

namespace {

// A USB link that is never asked anything here.
class IdleUsbLink : public ProbeExchange {
public:
    ProbeKind kind() const override { return ProbeKind::Usb; }
    int exchange(quint8, quint32, quint8, const QByteArray&, QByteArray*) override { return -1; }
};

TEST(ProbeSessionTest, UsbSessionsHoldUsbBusyAndNeedAProbe) {
    RecordingPrompt prompt;
    IdleUsbLink link;
    UsbConnected = false;
    {
        ProbeSession session(link);
        EXPECT_FALSE(session.begin(prompt));
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Haberleşme Hatası"));
        EXPECT_FALSE(UsbBusy);
    }
    UsbConnected = true;
    {
        ProbeSession session(link);
        EXPECT_TRUE(session.begin(prompt));
        EXPECT_TRUE(UsbBusy);
        EXPECT_EQ(session.checkVersion(), 1);
    }
    EXPECT_FALSE(UsbBusy);
    UsbConnected = false;
}

TEST(ProbeSessionTest, TheSerialProbeIsWokenAgainOnlyAfterThePause) {
    RecordingPrompt prompt;
    QSerialPort port;
    SerialProbeExchange serial(port, prompt);
    ProbeSession session(serial);
    serial.wakeFlag() = 0;
    EXPECT_TRUE(session.begin(prompt));
    EXPECT_EQ(serial.wakeFlag(), 1);

    serial.wakeFlag() = 0;
    QElapsedTimer waited;
    waited.start();
    session.startWakeTimer();
    bool eventRan = false;
    QTimer::singleShot(50, [&] { eventRan = true; });
    session.waitForWake();
    EXPECT_GE(waited.elapsed(), ProbeSession::WakeDelayMs);
    EXPECT_EQ(serial.wakeFlag(), 1);
    EXPECT_TRUE(eventRan) << "events run while it waits";
}

} // namespace
