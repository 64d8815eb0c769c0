// The clock, information and port search windows, each opened from its menu
// item of the main window, driven and closed: the USB probe of the simulator
// behind the socket bridge, the serial probe on its pseudo-terminal.
#include "MainWindowGlobals.h"
#include "ModalDriver.h"

#include "core/AppConfig.h"
#include "device/EventWait.h"
#include "device/SimulatedProbe.h"
#include "device/UsbState.h"
#include "device/UsbStatusPoll.h"
#include "support/EnvironmentScope.h"
#include "support/TempHome.h"
#include "support/TestPrograms.h"
#include "ui/app/TFrmAna.h"
#include "ui/app/Workspace.h"
#include "ui/operations/TFrUsbVardelonBilgi.h"
#include "ui/operations/TFrUsbZaman.h"
#include "ui/operations/TFrVardelonBul.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeEdit>

namespace {

// The simulator's clock stands still until it is set; the battery reads 4200 mV.
const QByteArray Probe = R"({"probeNumber": 12, "serialNumber": 70000, "batteryMillivolts": 4200,
    "clock": "2013-04-24 08:00:00", "clockRunning": false,
    "records": [{"date": "2013-04-24", "time": "07:00:00", "tom": 1}]})";

// Drives windows that block in exec(), so a test's checks run in callbacks while the menu trigger
// is still waiting. Each test starts the main window itself, with or without the USB probe.
class ProbeUpkeepWindowsTest : public ::testing::Test {
protected:
    // Deleted ahead of the members, so the simulator and the temporary home are still there while
    // the window shuts down.
    void TearDown() override { delete window; }

    void startMainWindow() {
        window = new TFrmAna;
        window->show();
        // A filled LogFolder serves as the sign that startup is through.
        ASSERT_TRUE(waitUntil([] { return !LogFolder.isEmpty(); }, 30000));
    }
    void startWithUsbProbe() {
        ASSERT_TRUE(usb.launchSimulator(Probe)) << usb.error().toStdString();
        // Held to the end of the function, so the variable covers both the window's start and the
        // wait for the probe.
        const EnvironmentScope bridge("VARDELON_USB_SIM", usb.endpoint().toLocal8Bit());
        startMainWindow();
        ASSERT_TRUE(waitUntil([] { return UsbConnected; }, SimulatedProbe::StartLimitMs));
    }
    QAction* action(const char* name) {
        // Gives null for a name the window does not have, and the callers use the result at once.
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    // Opens the window of the menu item `name` and drives it once it is shown,
    // from the window's own event loop, then closes it.
    template <class Window>
    void openAndDrive(const char* name, std::function<void(Window*)> drive) {
        // The driver's step just schedules the work and returns. The checks then run from the
        // window's event loop, outside the driver's timer call, and reject() ends the exec() that
        // the trigger is waiting in.
        ModalDriver driver;
        bool driven = false;
        driver.then<Window>([&](Window* opened) {
            // Bound to the opened window, so the call is dropped if the window goes first. The
            // references stay valid because trigger() below does not return before the window has
            // closed.
            QTimer::singleShot(0, opened, [&, opened] {
                drive(opened);
                driven = true;
                opened->reject();
            });
        });
        action(name)->trigger();
        // Catches a window that was opened but closed before its checks ran, which would otherwise
        // pass without having tested anything.
        EXPECT_TRUE(driven) << name;
        EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join('\n').toStdString();
    }
    // The status poll reads the probe again: nothing the window did holds it.
    void expectStatusPollReads() {
        EXPECT_FALSE(UsbBusy);
        EXPECT_TRUE(window->statusPoll().isActive());
        // The spy has to exist before the restart, or a quick read could be missed.
        QSignalSpy read(&window->statusPoll(), &UsbStatusPoll::statusRead);
        window->statusPoll().restart(UsbStatusPoll::AfterOperation);
        EXPECT_TRUE(read.wait(5000));
    }

    TempHome home;
    MainWindowGlobals globals;
    SilentPrompt silent;
    SimulatedProbe usb{ProbeKind::Usb, silent, builtProgram(QStringLiteral("vardelon-probe-sim"))};
    TFrmAna* window = nullptr;
};

TEST_F(ProbeUpkeepWindowsTest, TheClockWindowTicksUntilAPickerIsEnteredThenSetsAndReadsTheProbe) {
    startWithUsbProbe();
    EXPECT_EQ(action("Zaman1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(action("lemler1")->menu()->actions().value(0), action("Zaman1"));
    openAndDrive<TFrUsbZaman>("Zaman1", [](TFrUsbZaman* clock) {
        EXPECT_EQ(clock->windowTitle(), QStringLiteral("Vardelon Zaman Ayar"));
        // The probe has not been read yet, so the label holds its placeholder.
        EXPECT_EQ(clock->probeTimeLabel()->text(), QStringLiteral("__/__/____ --:--:--"));
        EXPECT_EQ(clock->readButton()->text(), QStringLiteral("Oku"));
        EXPECT_EQ(clock->setButton()->text(), QStringLiteral("Öğret"));
        EXPECT_EQ(clock->datePicker()->date(), QDate::currentDate());
        // The pickers follow the PC's clock...
        ASSERT_TRUE(clock->ticking());
        // A date from the past is planted and has to disappear: the next tick writes the PC's date
        // over it, which shows that the pickers are really being updated.
        clock->datePicker()->setDate(QDate(2001, 1, 1));
        EXPECT_TRUE(waitUntil([&] { return clock->datePicker()->date() != QDate(2001, 1, 1); }));
        // ...also after a read, which pauses them while it runs.
        clock->readButton()->click();
        // The simulated clock stands still at 2013-04-24 08:00:00, so the text can be compared to
        // the second, with the day first.
        EXPECT_EQ(clock->probeTimeLabel()->text(), QStringLiteral("24/04/2013 08:00:00"));
        EXPECT_TRUE(clock->ticking());
        // Entering a picker keeps the operator's choice.
        QFocusEvent enter(QEvent::FocusIn);
        // The event is sent directly, so the test does not depend on the desktop giving the window
        // focus, and it has been handled when the call returns.
        QCoreApplication::sendEvent(clock->timePicker(), &enter);
        EXPECT_FALSE(clock->ticking());
        clock->datePicker()->setDate(QDate(2025, 12, 31));
        clock->timePicker()->setTime(QTime(23, 59, 58));
        clock->setButton()->click();
        // The label moves from the 2013 time to the one just set, without a click on the read
        // button.
        EXPECT_EQ(clock->probeTimeLabel()->text(), QStringLiteral("31/12/2025 23:59:58"));
        EXPECT_FALSE(clock->ticking());
        // The setting does not start the ticking again, so the operator's date is still in the
        // picker instead of today's.
        EXPECT_EQ(clock->datePicker()->date(), QDate(2025, 12, 31));
    });
    // Done after the window has closed, to show that it gave the probe back to the poll.
    expectStatusPollReads();
}

TEST_F(ProbeUpkeepWindowsTest, TheInformationWindowListsTheProbe) {
    startWithUsbProbe();
    openAndDrive<TFrUsbVardelonBilgi>("VardelonBilgisi1", [](TFrUsbVardelonBilgi* info) {
        EXPECT_EQ(info->windowTitle(), QStringLiteral("Vardelon Bilgisi"));
        const QLabel* hint = info->findChild<QLabel*>(QStringLiteral("Label1"));
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->text(),
                  QStringLiteral("Vardelon'i Yuva'ya yerleştirip \"Oku\" yu tıklayınız."));
        EXPECT_EQ(info->readButton()->text(), QStringLiteral("Oku"));
        // The read is over when click() returns, so the button and the text can be checked at
        // once.
        info->readButton()->click();
        EXPECT_TRUE(info->readButton()->isEnabled());
        // The values come from the scenario: one record is shown as 00001, the number is 12 and
        // 4200 mV is shown as %91. The serial number 70000 is above 65535, so it would not survive
        // being cut to 16 bits.
        EXPECT_EQ(info->memo()->toPlainText(),
                  QStringLiteral("Kayit Sayısı\t\t: 00001\nVardelon No\t\t:        12\n"
                                 "Vardelon Seri No\t\t: 70000\nPil Durumu\t\t: %91"));
    });
    expectStatusPollReads();
}

TEST_F(ProbeUpkeepWindowsTest, WithoutAUsbProbeTheItemsOnlySaySo) {
    // No simulator is started and no bridge is named, so the program finds no USB probe.
    startMainWindow();
    ASSERT_FALSE(UsbConnected);
    for (const char* name : {"Zaman1", "VardelonBilgisi1"}) {
        QStringList shown;
        ModalDriver driver;
        driver.then<QMessageBox>([&](QMessageBox* box) {
            shown.append(box->windowTitle());
            box->accept();
        });
        // The box is the one expected step. If the item opened its own window instead, the driver
        // would close that window and fail the test.
        action(name)->trigger();
        EXPECT_EQ(shown, QStringList{QStringLiteral("Haberleşme Hatası")}) << name;
    }
}

// The hidden "Haberleşme Portu" finds the serial probe past a port that cannot
// be opened, names the program's serial port after it and stores it.
TEST_F(ProbeUpkeepWindowsTest, ThePortSearchFindsTheSerialProbeAndKeepsItsPort) {
    SimulatedProbe serial(ProbeKind::Serial, silent,
                          builtProgram(QStringLiteral("vardelon-probe-sim")));
    ASSERT_TRUE(serial.launchSimulator(R"({"probeNumber": 12})")) << serial.error().toStdString();
    // Two ports separated by a colon, the one that does not exist first. The simulator has to be
    // running by now, since its endpoint is part of the value.
    const EnvironmentScope extra(
        "VARDELON_EXTRA_PORTS",
        (QStringLiteral("/dev/aaa-vardelon-no-such-port:") + serial.endpoint()).toLocal8Bit());
    startMainWindow();
    // The item is not shown in the menu, so the test triggers the action itself.
    ASSERT_FALSE(action("HaberlemePortu1")->isVisible());
    QStringList shown;
    int heightDuringTheSearch = 0;
    // Declared after the locals its steps write to, so it is destroyed before them.
    ModalDriver driver;
    driver.then<TFrVardelonBul>([&](TFrVardelonBul* search) {
        EXPECT_EQ(search->windowTitle(), QStringLiteral("Vardelon Arama"));
        EXPECT_EQ(search->height(), 280);
        EXPECT_FALSE(search->messageLabel()->isVisible());
        EXPECT_FALSE(search->portList()->isVisible());
        // Queued, so that the driver's timer call returns first. A direct click would run the
        // whole search inside that call, which is the one that has to answer the message box at
        // its end.
        QMetaObject::invokeMethod(search->devamButton(), &QPushButton::click, Qt::QueuedConnection);
    });
    driver.then<QMessageBox>([&](QMessageBox* box) {
        // The box is a child of the search window, which is still open beneath it, so the state at
        // the end of the search can be read here. If the cast fails, the height stays 0 and the
        // check after the trigger fails.
        auto* search = qobject_cast<TFrVardelonBul*>(box->parentWidget()->window());
        if (search) {
            heightDuringTheSearch = search->height();
            EXPECT_EQ(search->messageLabel()->text(), QStringLiteral("Vardelon Aranıyor ..."));
            EXPECT_EQ(search->portLabel()->text(), serial.endpoint());
            EXPECT_EQ(search->portList()->currentText(), serial.endpoint());
            // The bar stands at the port found, among all the ports listed.
            EXPECT_EQ(search->progressBar()->maximum(), search->portList()->count());
            // The index counts from 0 and the bar from 1: a port at index 1 puts the bar at 2.
            EXPECT_EQ(search->progressBar()->value(), search->portList()->currentIndex() + 1);
            // The missing port heads the list, so the search has to get past it to reach the
            // probe.
            EXPECT_EQ(search->portList()->itemText(0),
                      QStringLiteral("/dev/aaa-vardelon-no-such-port"));
        }
        shown.append(box->windowTitle() + QStringLiteral(": ") + box->text());
        box->accept();
    });
    // Returns after both windows are gone, so the checks below see the finished search.
    action("HaberlemePortu1")->trigger();
    EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join('\n').toStdString();
    EXPECT_EQ(heightDuringTheSearch, 340);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Vardelon Arama: Vardelon bulundu :'") +
                                 serial.endpoint() + QLatin1Char('\'')});
    EXPECT_EQ(AppConfig.ComPort, serial.endpoint());
    // The setting in memory is not enough: the port also has to be in the settings file to be
    // there at the next start.
    EXPECT_TRUE(QString::fromUtf8(home.iniBytes())
                    .contains(QStringLiteral("ComPort=") + serial.endpoint()));
    QSerialPort* port = window->workspace().serialPort();
    ASSERT_TRUE(port);
    // The search has to leave the port closed, so that a later operation can open it.
    EXPECT_FALSE(port->isOpen());
    // portName() may leave out the device directory, so the end of the path is compared:
    // /dev/pts/3 would match pts/3.
    EXPECT_TRUE(serial.endpoint().endsWith(port->portName()));
}

} // namespace
