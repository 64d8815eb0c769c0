// The main window's USB probe panel over a real embedded database: with a
// scripted probe behind a fake HID transport (no probe, acceptance, the status
// poll's figures, unplugging) and with the probe simulator behind the socket
// bridge, as the program reaches it when VARDELON_USB_SIM is set.
#include "MainWindowGlobals.h"
#include "ModalDriver.h"
#include "core/AppConfig.h"
#include "device/EventWait.h"
#include "device/ProbeStatus.h"
#include "device/ScriptedUsbProbe.h"
#include "device/UsbLink.h"
#include "device/UsbStatusPoll.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/TFrZData.h"
#include "support/TempHome.h"
#include "support/TestPrograms.h"
#include "ui/app/TFrmAna.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// The members home and globals outlive the window: they are destroyed after TearDown, which has
// deleted the window by then. Each test calls start or startWithProbe itself, because some of them
// must prepare a transport or an environment variable before the window exists.
class TFrmAnaProbePanelTest : public ::testing::Test {
protected:
    void TearDown() override { delete window; }

    // The window with `transport` (the program's own choice when null), shown
    // and through its first showing.
    void start(std::unique_ptr<HidTransport> transport = nullptr) {
        // A null transport takes the default constructor, the way in for the socket bridge; a
        // given one passes into the window's ownership.
        window = transport ? new TFrmAna(std::move(transport)) : new TFrmAna;
        window->show();
        // LogFolder serves as the signal that the first showing has run, so the wait is on that
        // and not on a fixed delay.
        ASSERT_TRUE(waitUntil([] { return !LogFolder.isEmpty(); }, 30000));
    }
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The
    // scripted probe is bound to the transport before the window starts using it, but stays
    // unplugged until a test calls plugIn.
    void startWithProbe() {
        auto fake = std::make_unique<FakeHidTransport>();
        transport = fake.get();
        probe = std::make_unique<ScriptedUsbProbe>(*transport);
        start(std::move(fake));
    }
    // Makes the unread count come out of the pointers. Slots are 10 bytes, in an area from 1000 to
    // 2000. With reading due to go on at 1000, a count of 5 puts the write pointer at 1050, and a
    // count of 0 leaves it at 1000, where reading would start. A count of 100 would reach 2000,
    // the end of the area.
    void setProbeStatus(quint16 number, quint16 milliVolts, int unreadRecords) {
        ProbeStatus status;
        status.kind = ProbeKind::Usb;
        status.batteryMilliVolts = milliVolts;
        status.recordAreaStart = 1000;
        status.recordAreaEnd = 2000;
        status.tomListEnd = 256;   // nothing taught: the list ends at its base
        status.readPointer = 1990; // the last slot: reading starts again at the start
        status.writePointer = 1000 + 10 * quint32(unreadRecords);
        status.probeNumber = number;
        // The encoded status takes the place of the first 93 bytes; it must have that same length,
        // or whatever follows in control would shift.
        probe->control.replace(0, 93, status.encode());
    }
    // The values are bound, so a name with an apostrophe, such as the one in StatusTexts, needs no
    // escaping.
    void addProbeName(int number, const QString& name) {
        QSqlQuery insert(FrZData->ZCon());
        insert.prepare(QStringLiteral("INSERT INTO VARDELON (SNO, AD) VALUES (?, ?)"));
        insert.addBindValue(number);
        insert.addBindValue(name);
        ASSERT_TRUE(insert.exec());
    }
    // Gives null when no descendant has both this object name and this type, so the names must
    // match the form's object names exactly.
    template <class T> T* child(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QString text(const char* label) { return child<QLabel>(label)->text(); }
    // Whether LbFound was seen both shown and hidden within `ms`.
    bool flashes(int ms) {
        bool seenShown = false;
        bool seenHidden = false;
        // The condition returns false on purpose: the wait then lasts the full time and each
        // evaluation only samples the label, setting one of the two flags.
        waitUntil(
            [&] {
                (child<QLabel>("LbFound")->isHidden() ? seenHidden : seenShown) = true;
                return false;
            },
            ms);
        return seenShown && seenHidden;
    }
    // Serves for the first state and for the state after unplugging, so it also checks that number
    // and name are emptied again and not merely hidden.
    void expectNoProbe() {
        EXPECT_EQ(text("LbFound"), QStringLiteral("Vardelon Yok"));
        EXPECT_TRUE(child<QLabel>("LbFound")->styleSheet().contains(QStringLiteral("#b00000")));
        EXPECT_TRUE(child<QLabel>("LbKay")->isHidden());
        EXPECT_TRUE(child<QPushButton>("BtKayitAktar")->isHidden());
        EXPECT_FALSE(child<QPushButton>("BtKayitAktar")->isEnabled());
        EXPECT_TRUE(child<QWidget>("PilPanel")->isHidden());
        EXPECT_TRUE(text("LBKalemNo").isEmpty());
        EXPECT_TRUE(text("LbKalAd").isEmpty());
        // Two flash intervals and a margin of 200 ms leave room for both a shown and a hidden
        // phase.
        EXPECT_TRUE(flashes(2 * TFrmAna::FlashInterval + 200));
    }

    TempHome home;
    MainWindowGlobals globals;
    TFrmAna* window = nullptr;
    // Not owned: the window holds the object, so this may be used only while the window lives. It
    // stays null when start is called without a transport.
    FakeHidTransport* transport = nullptr;
    std::unique_ptr<ScriptedUsbProbe> probe;
};

TEST_F(TFrmAnaProbePanelTest, WithoutAProbeVardelonYokFlashes) {
    startWithProbe();
    ASSERT_TRUE(transport->started);
    expectNoProbe();
}

TEST_F(TFrmAnaProbePanelTest, AnAcceptedProbeIsShownWithItsStatus) {
    startWithProbe();
    // Name and status are in place before plugIn, so whatever the window reads after the
    // acceptance finds them. 513 is 2 * 256 + 1, so a number with its two bytes swapped would show
    // as 258.
    addProbeName(513, QStringLiteral("Kapı Kalemi"));
    setProbeStatus(513, 4000, 5);
    probe->plugIn();
    ASSERT_TRUE(waitUntil([] { return UsbConnected; }));
    EXPECT_EQ(text("LbFound"), QStringLiteral("Vardelon Bulundu"));
    EXPECT_TRUE(child<QLabel>("LbFound")->styleSheet().contains(QStringLiteral("#008000")));
    EXPECT_FALSE(flashes(TFrmAna::FlashInterval + 100));
    // A label that stayed hidden would also count as not flashing, so being shown is checked
    // separately.
    EXPECT_FALSE(child<QLabel>("LbFound")->isHidden());

    // The first poll a second after the acceptance.
    ASSERT_TRUE(waitUntil([&] { return !text("LbKay").isEmpty(); }, 3000));
    EXPECT_EQ(text("LbKay"), QStringLiteral("Kayıt Sayısı: 5"));
    EXPECT_EQ(text("LBKalemNo"), QStringLiteral("Vardelon No: 513"));
    EXPECT_EQ(text("LbKalAd"), QStringLiteral("Vardelon Ad: Kapı Kalemi"));
    auto* battery = child<QProgressBar>("PilDurum");
    // Pins the conversion from voltage to percent: 4000 mV gives 58 here, and 4201 mV gives 100 in
    // the simulator test.
    EXPECT_EQ(battery->value(), 58);
    EXPECT_EQ(battery->text(), QStringLiteral("Pil 58%"));
    EXPECT_FALSE(child<QWidget>("PilPanel")->isHidden());
    EXPECT_FALSE(child<QLabel>("LbKay")->isHidden());
    auto* button = child<QPushButton>("BtKayitAktar");
    EXPECT_FALSE(button->isHidden());
    EXPECT_TRUE(button->isEnabled()) << "records to download";
    EXPECT_EQ(window->statusPoll().interval(), UsbStatusPoll::Interval);

    // Pulled out: back to the first state.
    transport->unplugAll();
    ASSERT_TRUE(waitUntil([&] { return text("LbFound") == QStringLiteral("Vardelon Yok"); }));
    // Read without a further wait, so the flag must already be cleared when the label changes.
    EXPECT_FALSE(UsbConnected);
    expectNoProbe();
}

// Passes the statuses straight to showProbeStatus with no probe plugged in, so no poll can
// overwrite the texts between the checks.
TEST_F(TFrmAnaProbePanelTest, StatusTexts) {
    startWithProbe();
    addProbeName(7, QStringLiteral("Gece'nin Kalemi"));
    struct Case {
        UsbPanelStatus status;
        QString records;
        QString number;
        QString name;
    };
    // The inner values are unread records, battery percent and probe number. 40000 lies above
    // 32767, the largest SMALLINT.
    const Case cases[] = {
        {{0, 100, 7}, "Kayıt Yok.", "Vardelon No: 7", "Vardelon Ad: Gece'nin Kalemi"},
        {{1, 0, 8}, "Kayıt Sayısı: 1", "Vardelon No: 8", "Vardelon Ad: Tanımlı Değil"},
        // Beyond the table's SMALLINT: no row can carry it, and the lookup does not fail.
        {{99, 91, 40000}, "Kayıt Sayısı: 99", "Vardelon No: 40000", "Vardelon Ad: Tanımlı Değil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        window->showProbeStatus(c.status);
        EXPECT_EQ(text("LbKay"), c.records);
        EXPECT_EQ(text("LBKalemNo"), c.number);
        EXPECT_EQ(text("LbKalAd"), c.name);
        EXPECT_EQ(child<QProgressBar>("PilDurum")->value(), c.status.batteryLevel);
        // Only records waiting in the probe make a download worth starting.
        EXPECT_EQ(child<QPushButton>("BtKayitAktar")->isEnabled(), c.status.unreadRecords > 0);
    }
}

// A name that cannot be read is shown in the error box, and the rest of the
// status is shown all the same.
TEST_F(TFrmAnaProbePanelTest, AFailedNameReadIsShownAndTheStatusStays) {
    startWithProbe();
    // No unread records here, while the status passed by hand below has 3, so the two cannot be
    // confused.
    setProbeStatus(9, 4000, 0);
    probe->plugIn();
    ASSERT_TRUE(waitUntil([] { return UsbConnected; }));
    window->statusPoll().stop(); // the status comes from the test alone
    // With the connection closed the name lookup must fail, although the number itself is known.
    FrZData->ZCon().close();
    QString shown;
    ModalDriver driver;
    // The step is queued before the call, because showProbeStatus does not return while the modal
    // box is open.
    driver.then<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    window->showProbeStatus({3, 80, 9});
    EXPECT_EQ(driver.stepsLeft(), 0);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Vardelon adı okunamadı: ")))
        << shown.toStdString();
    EXPECT_EQ(text("LbKay"), QStringLiteral("Kayıt Sayısı: 3"));
    EXPECT_EQ(text("LBKalemNo"), QStringLiteral("Vardelon No: 9"));
    // Empty rather than "Tanımlı Değil": a failed read is not the same as a probe without a name.
    EXPECT_TRUE(text("LbKalAd").isEmpty());
    EXPECT_FALSE(child<QLabel>("LbKay")->isHidden());
    EXPECT_EQ(child<QProgressBar>("PilDurum")->value(), 80);
}

TEST_F(TFrmAnaProbePanelTest, TheSimulatorBehindTheSocketBridge) {
    QTemporaryDir folder;
    const QString socket = folder.filePath(QStringLiteral("usb"));
    const QString scenario = folder.filePath(QStringLiteral("scenario.json"));
    QFile file(scenario);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"probeNumber": 42, "batteryMillivolts": 4201, "records": [
        {"date": "2014-06-15", "time": "08:00:00", "tom": 1},
        {"date": "2014-06-15", "time": "08:10:00", "tom": 2}]})");
    // Closing flushes the scenario to disk before the simulator is started and reads it.
    file.close();
    QProcess simulator;
    simulator.start(builtProgram(QStringLiteral("vardelon-probe-sim")),
                    {QStringLiteral("--usb"), socket, QStringLiteral("--scenario"), scenario});
    ASSERT_TRUE(simulator.waitForStarted());
    // A started process need not have its socket yet, so the file's appearance is awaited before
    // the window connects.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(socket); }));

    // The variable is set only around start, so the windows of later tests in the same process do
    // not pick up this socket.
    qputenv("VARDELON_USB_SIM", socket.toLocal8Bit());
    start();
    qunsetenv("VARDELON_USB_SIM");
    EXPECT_TRUE(waitUntil([] { return UsbConnected; }));
    EXPECT_TRUE(waitUntil([&] { return !text("LbKay").isEmpty(); }, 4000));
    EXPECT_EQ(text("LbFound"), QStringLiteral("Vardelon Bulundu"));
    EXPECT_EQ(text("LbKay"), QStringLiteral("Kayıt Sayısı: 2"));
    EXPECT_EQ(text("LBKalemNo"), QStringLiteral("Vardelon No: 42"));
    EXPECT_EQ(text("LbKalAd"), QStringLiteral("Vardelon Ad: Tanımlı Değil"));
    EXPECT_EQ(child<QProgressBar>("PilDurum")->value(), 100);

    // Ending the simulator plays the part of unplugging: the panel must return to the state
    // without a probe.
    simulator.terminate();
    ASSERT_TRUE(simulator.waitForFinished(20000));
    EXPECT_TRUE(waitUntil([&] { return text("LbFound") == QStringLiteral("Vardelon Yok"); }));
    EXPECT_FALSE(UsbConnected);
}

} // namespace
