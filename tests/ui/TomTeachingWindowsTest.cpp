// The TOM-list teaching windows against the probe simulator: the serial window
// on the simulator's pseudo-terminal, the USB window from the main menu's
// "TOM Öğret" over the socket bridge, with the status poll around it.
#include "MainWindowGlobals.h"
#include "ModalDriver.h"
#include "SerialWindowFixture.h"

#include "core/AppConfig.h"
#include "core/LogFolder.h"
#include "core/TipNames.h"
#include "device/EventWait.h"
#include "device/ProbeOperations.h"
#include "device/SimulatedProbe.h"
#include "device/UsbState.h"
#include "device/UsbStatusPoll.h"
#include "storage/TFrZData.h"
#include "support/TempHome.h"
#include "support/TestPrograms.h"
#include "ui/app/TFrmAna.h"
#include "ui/operations/TFrOgret.h"
#include "ui/operations/TFrOgretUsb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// The text has the form that recordMessages builds, with the box title, a colon and a space before
// the message, so it can be compared with a recorded entry directly.
const QString SuccessText = QStringLiteral("Öğretme: Vardelon'e TOM Öğretme işlemi başarıyla "
                                           "tamamlandı.Vardelon'i kullanmaya başlayabilirsiniz.\n");
// A probe with room for ten entries on either link.
const QByteArray SerialProbe = R"({"ring": {"start": 40}})";
const QByteArray UsbProbe = R"({"ring": {"start": 296}})";

// Adds one definition per id, with values derived from its position: the first gets TIP 1, SICIL 1
// and "Tanım 1", the second TIP 2, SICIL 2 and "Tanım 2", the third TIP 1 again. Tests rely on
// this to tell from a name which row was sent.
void define(TFrZData& data, const QVariantList& tomIds) {
    QSqlQuery insert(data.ZCon());
    insert.prepare(
        QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (?, ?, ?, ?)"));
    for (int i = 0; i < tomIds.size(); ++i) {
        insert.addBindValue(i % 2 + 1);
        insert.addBindValue(i + 1);
        insert.addBindValue(QStringLiteral("Tanım %1").arg(i + 1));
        insert.addBindValue(tomIds[i]);
        ASSERT_TRUE(insert.exec());
    }
    data.commitMain();
}

// Records every message box and answers it with OK.
void recordMessages(ModalDriver& driver, QStringList& shown, int count) {
    // Each queued step answers one box, so count must equal the number of boxes the run is
    // expected to show. The list is held by reference and has to outlive the driver's run.
    for (int i = 0; i < count; ++i)
        driver.then<QMessageBox>([&shown](QMessageBox* box) {
            shown.append(box->windowTitle() + QStringLiteral(": ") + box->text());
            box->accept();
        });
}

class SerialTeachingWindowTest : public SerialWindowFixture {
protected:
    // The arguments go to the simulator, for example --silent-after with a number of answers. A
    // test may call this again to continue with a fresh probe.
    void startProbe(const QStringList& arguments = {}) { startSerialProbe(SerialProbe, arguments); }
    // Not modal, so the driver sees only the message boxes of its run.
    void show(TFrOgret& window) {
        window.setModal(false);
        window.show();
    }

    // The list is not cleared between runs of one test, so a second run's message is found at
    // index 1.
    QStringList shown;
};

TEST_F(SerialTeachingWindowTest, DevamStaysDisabledWithoutATom) {
    // Rows do exist here, so the button's state depends on the ids and not on the number of
    // definitions. An id of blanks counts as no TOM.
    define(*FrZData, {QVariant(QString()), QStringLiteral(""), QStringLiteral("   ")});
    TFrOgret window;
    show(window);
    EXPECT_FALSE(window.devamButton()->isEnabled());
}

TEST_F(SerialTeachingWindowTest, TeachesAndClosesShowingEachDefinitionSent) {
    // The first row has the higher id and the second is in lower case. Sending in table order, or
    // comparing the raw text, where 'A' sorts before 'a', would put 0000A1000002 first and fail
    // the order check below.
    define(*FrZData, {QStringLiteral("0000A1000002"), QStringLiteral("0000a1000001")});
    startProbe();
    TFrOgret window;
    show(window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vardelon'e TOM Öğretme"));
    EXPECT_EQ(window.height(), 280);
    EXPECT_TRUE(window.devamButton()->isEnabled());
    EXPECT_TRUE(window.devamButton()->isDefault());
    const QStringList texts = {
        QStringLiteral("Vardelon'e TOM Öğretme"),
        QStringLiteral("         Bu işlem 'TOM Tanımlama' menüsünde tanımlanmış olan TOM ları, "
                       "Vardelon'in hafızasına yükler. Tanımlı TOM yoksa devam edilemez."),
        QStringLiteral("         İşlemi başlatmak için Vardelon'i yuvasına yerleştip 'Devam' a "
                       "tıklayınız."),
    };
    expectLines(window, texts);
    QStringList names;
    // The labels are sampled whenever the bar moves. This works only if the window sets name and
    // kind before it advances the bar, otherwise a sample would show the previous entry.
    QObject::connect(window.progressBar(), &QProgressBar::valueChanged, &window, [&] {
        names.append(window.nameLabel()->text() + u'|' + window.kindLabel()->text());
    });

    // The step is queued first because the success box opens inside the click and blocks it until
    // it is answered.
    recordMessages(boxes, shown, 1);
    window.devamButton()->click();

    EXPECT_EQ(shown, QStringList{SuccessText});
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.height(), 340);
    EXPECT_EQ(window.progressBar()->value(), 100);
    EXPECT_EQ(window.progressLabel()->text(), QStringLiteral("2 / 2"));
    // The lower TOM (stored in lower case) is sent first.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Tanım 2|") + TipName(2),
                                  QStringLiteral("Tanım 1|") + TipName(1)}));
    EXPECT_EQ(window.lastResult().written, 2);
}

TEST_F(SerialTeachingWindowTest, AfterAFailedWriteTheWindowStaysAndCanRunAgain) {
    define(*FrZData, {QStringLiteral("0000A1000001"), QStringLiteral("0000A1000002")});
    // Version, status and the first entry answered; the second entry is not.
    startProbe({"--silent-after", "3"});
    TFrOgret window;
    show(window);
    // Steps are used in the order queued: the link's box comes first and is not recorded, then the
    // window's own error box is. That is why one recorded text is expected after two boxes.
    boxes.then<QMessageBox>([](QMessageBox* box) { box->accept(); }); // the link's own
    recordMessages(boxes, shown, 1);
    window.devamButton()->click();
    // A fatal check is needed here, because the next line reads the first entry.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Öğretme Hatası: Vardelon'e TOM Öğretme "
                                                   "işlemi tamamlanamadı!")))
        << shown[0].toStdString();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.height(), 340);
    EXPECT_TRUE(window.devamButton()->isEnabled());
    // Of the three answers, two went to version and status, which leaves one entry written.
    EXPECT_EQ(window.lastResult().written, 1);

    // The probe is started again without a limit on its answers while the window stays the same,
    // so the second run shows that the failed one left nothing behind that blocks it.
    startProbe();
    recordMessages(boxes, shown, 1);
    window.devamButton()->click();
    // value() gives an empty string if the second message is absent, so the comparison fails
    // without an out-of-range access.
    EXPECT_EQ(shown.value(1), SuccessText);
    EXPECT_FALSE(window.isVisible());
    // The result belongs to the last run alone: both entries are sent again from the start, giving
    // 2 and not 3.
    EXPECT_EQ(window.lastResult().written, 2);
}

// The main window with the simulator's USB probe behind the socket bridge.
class UsbTeachingMenuTest : public ::testing::Test {
protected:
    // The window is deleted while the probe, the globals and the temporary home still exist. Both
    // steps also work on null, which matters when the start failed early or a test has already
    // dropped the probe.
    void TearDown() override {
        delete window;
        probe.reset();
    }
    // The order is fixed: the simulator must run before its endpoint can be asked for, and the
    // variable must be set before the main window is created. The two waits then let the start-up
    // finish and the status poll find the probe.
    void startWithSimulator() {
        probe = std::make_unique<SimulatedProbe>(
            ProbeKind::Usb, silent, builtProgram(QStringLiteral("vardelon-probe-sim")));
        ASSERT_TRUE(probe->launchSimulator(UsbProbe)) << probe->error().toStdString();
        qputenv("VARDELON_USB_SIM", probe->endpoint().toLocal8Bit());
        window = new TFrmAna;
        window->show();
        qunsetenv("VARDELON_USB_SIM");
        ASSERT_TRUE(waitUntil([] { return !LogFolder.isEmpty(); }, 30000));
        ASSERT_TRUE(waitUntil([] { return UsbConnected; }));
    }
    // Gives null if the action does not exist, so a test should check the result before using it.
    QAction* menuItem() { return window->findChild<QAction*>(QStringLiteral("TOMret1")); }

    TempHome home;
    MainWindowGlobals globals;
    SilentPrompt silent;
    std::unique_ptr<SimulatedProbe> probe;
    // Null until startWithSimulator gets as far as creating the window; TearDown owns the
    // deletion.
    TFrmAna* window = nullptr;
};

TEST_F(UsbTeachingMenuTest, TomOgretTeachesAndTheStatusPollGoesOnAfterwards) {
    startWithSimulator();
    // The definitions must be in the table before the menu item is triggered, because the teaching
    // window enables its button only when there is a TOM to send.
    define(*FrZData, {QStringLiteral("0000A1000001"), QStringLiteral("0000A1000002")});
    QAction* item = menuItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QStringLiteral("TOM Öğret"));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(item->property("imageIndex").toInt(), 35);
    const QList<QAction*> operations =
        window->findChild<QAction*>(QStringLiteral("lemler1"))->menu()->actions();
    const QAction* download = window->findChild<QAction*>(QStringLiteral("KaytAktar1"));
    // "TOM Listesi" lies between the teaching and the download.
    EXPECT_EQ(operations.indexOf(item) + 2, operations.indexOf(download));

    int polls = 0;
    QObject::connect(&window->statusPoll(), &UsbStatusPoll::statusRead, window, [&] { ++polls; });
    bool busyWhileTeaching = false;
    QStringList shown;
    {
        ModalDriver driver;
        driver.then<TFrOgretUsb>([&](TFrOgretUsb* teaching) {
            EXPECT_EQ(teaching->windowTitle(), QStringLiteral("Vardelone TOM Öğretme"));
            EXPECT_TRUE(teaching->devamButton()->isEnabled());
            // A tick of the poll while the list is written finds the probe busy.
            QObject::connect(teaching->progressBar(), &QProgressBar::valueChanged, teaching, [&] {
                // Once the probe has been seen busy, later moves of the bar are ignored, so the
                // poll is not triggered again for each further entry.
                if (busyWhileTeaching)
                    return;
                busyWhileTeaching = UsbBusy;
                // The poll's timer handler is called directly, which places a tick in the middle
                // of the writing without waiting for the real timer.
                window->statusPoll().TmrKayitOkuTimer();
            });
            // Queued so that this step ends before the teaching begins; the success box that
            // follows is then handled by the next step.
            QTimer::singleShot(0, teaching->devamButton(), &QPushButton::click);
        });
        recordMessages(driver, shown, 1);
        item->trigger();
        EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join('\n').toStdString();
    }
    EXPECT_EQ(shown, QStringList{SuccessText});
    EXPECT_TRUE(busyWhileTeaching);
    EXPECT_FALSE(UsbBusy);
    // Only status reads from here on count, which proves that the poll resumed after the teaching
    // and did not merely run before it.
    polls = 0;
    EXPECT_TRUE(waitUntil([&] { return polls > 0; }, 5000));
}

TEST_F(UsbTeachingMenuTest, WithoutAProbeTheMenuItemOnlySaysSoAndTheWindowDisablesDevam) {
    startWithSimulator();
    define(*FrZData, {QStringLiteral("0000A1000001")});
    // Ends the simulator while the main window stays open, as if the probe were unplugged. The
    // wait below is needed because the loss is noticed with a delay.
    probe.reset();
    ASSERT_TRUE(waitUntil([] { return !UsbConnected; }));
    QStringList shown;
    {
        ModalDriver driver;
        driver.then<QMessageBox>([&](QMessageBox* box) {
            // Only the title is kept, so the test does not depend on the wording of the message.
            shown.append(box->windowTitle());
            box->accept();
        });
        menuItem()->trigger();
    }
    EXPECT_EQ(shown, QStringList{QStringLiteral("Haberleşme Hatası")});

    // The window is created directly, since the menu item just showed a message instead. It lives
    // on the stack and is gone before TearDown deletes its parent, so it is not deleted twice.
    TFrOgretUsb teaching(window->usbLink(), window);
    teaching.setModal(false);
    teaching.show();
    teaching.activateWindow();
    // The button may still be enabled right after show(), so the test lets events run until it is
    // disabled.
    EXPECT_TRUE(waitUntil([&] { return !teaching.devamButton()->isEnabled(); }));
}

} // namespace
