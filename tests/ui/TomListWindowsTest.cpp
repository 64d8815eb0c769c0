// The TOM-list windows against the probe simulator: the serial window reads the
// list, prepares its report and hands it over, or stays open after a failure;
// the USB window on the socket bridge.
#include "MainWindowGlobals.h"
#include "ModalDriver.h"
#include "SerialWindowFixture.h"

#include "core/AppConfig.h"
#include "core/LogFolder.h"
#include "core/OperatorPrompt.h"
#include "core/TipNames.h"
#include "device/EventWait.h"
#include "device/SimulatedProbe.h"
#include "device/UsbState.h"
#include "device/UsbStatusPoll.h"
#include "reporting/ReportDocument.h"
#include "storage/ListeTable.h"
#include "storage/TFrZData.h"
#include "support/TempHome.h"
#include "support/TestPrograms.h"
#include "ui/app/TFrmAna.h"
#include "ui/operations/TFrListe.h"
#include "ui/operations/TFrUsbListe.h"
#include "ui/reports/TFrmPrev.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

namespace {

// The ids are decimal forms of the TOM numbers: 2701131777 is 0xA1000001, which matches the id
// 0000a1000001 of a definition inserted in SetUp. 3735879681 is 0xDEAD0001 and has no definition,
// so the list holds one unknown TOM.
const QByteArray SerialProbe = R"({"tomList": [2701131777, 2701131778, 3735879681]})";
const QByteArray UsbProbe = R"({"tomList": [2701131778]})";

class TomListWindowTest : public SerialWindowFixture {
protected:
    void SetUp() override {
        SerialWindowFixture::SetUp();
        QSqlQuery define(FrZData->ZCon());
        // This id is stored in lower case and the next in upper case, so the table holds both
        // spellings of the hexadecimal digits.
        define.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES "
                                   "(1, 4, 'Ayşe Işık', '0000a1000001')"));
        define.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES "
                                   "(2, 8, 'Doğu Kapısı', '0000A1000002')"));
        FrZData->commitMain();
    }

    // A weak pointer watches the report without keeping it alive. With a shared pointer here,
    // expired() could never become true and the ownership check at the end of the first test would
    // fail.
    std::weak_ptr<const ReportDocument> handedOver;
    // Title and page count are copied while the callback runs, because the report no longer exists
    // when the test checks them.
    QString title;
    int pages = 0;
};

TEST_F(TomListWindowTest, ReadsTheListAndHandsItsReportOverThenCloses) {
    startSerialProbe(SerialProbe);
    QString labelAtHandover;
    // The callback is built before the window it has to look at, so it captures this pointer by
    // reference. The pointer must be set before the click, since the callback dereferences it.
    TFrListe* shownWindow = nullptr;
    TFrListe window([&](std::shared_ptr<const ReportDocument> report) {
        handedOver = report;
        title = report->title();
        pages = report->pageCount();
        // The label is read inside the callback to catch its text at the moment of the handover,
        // before the window closes.
        labelAtHandover = shownWindow->progressLabel()->text();
    });
    shownWindow = &window;
    window.setModal(false);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vardelon'den TOM Listesi Alma"));
    // The window starts at 280 and is 340 high at the end of the run, so both heights are checked,
    // one on each side of the click.
    EXPECT_EQ(window.height(), 280);
    EXPECT_TRUE(window.devamButton()->isDefault());
    EXPECT_EQ(window.timer()->interval(), 300);
    const QStringList texts = {
        QStringLiteral("Vardelon'deki TOM Listesi"),
        QStringLiteral("         Bu işlem, Vardelon'in hafızasındaki TOM'ları listeler."),
        QStringLiteral("         İşlemi başlatmak için Vardelon'i yuvasına yerleştip 'Devam' a "
                       "tıklayınız."),
    };
    expectLines(window, texts);

    // click() returns only after the reading, the report and the closing are done, so the checks
    // below need no waiting.
    window.devamButton()->click();

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // All three entries count as read, including the one without a definition.
    EXPECT_EQ(window.lastResult().read, 3);
    EXPECT_EQ(labelAtHandover, QStringLiteral("Rapor Hazırlanıyor..."));
    EXPECT_EQ(window.progressBar()->value(), 100);
    EXPECT_EQ(title, QStringLiteral("Vardelon Hafızasındaki TOM Listesi"));
    EXPECT_EQ(pages, 1);
    // The one who was handed the report let it go, and so did the window.
    EXPECT_TRUE(handedOver.expired());
    EXPECT_EQ(window.height(), 340);
}

TEST_F(TomListWindowTest, AFailedReadingKeepsTheWindowOpenWithoutAReport) {
    // The status is answered, the second entry is not.
    startSerialProbe(SerialProbe, {"--silent-after", "2"});
    // The flag turns true if a report is handed over at all, which must not happen for a partly
    // read list.
    bool reported = false;
    TFrListe window([&](std::shared_ptr<const ReportDocument>) { reported = true; });
    window.setModal(false);
    window.show();
    // The answer has to be queued before the click, because the click does not return while a
    // message box is open.
    boxes.then<QMessageBox>([](QMessageBox* box) { box->accept(); }); // the link's own

    window.devamButton()->click();

    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(reported);
    EXPECT_EQ(window.lastResult().outcome, TomListReadingOutcome::EntryFailed);
    // The simulator gives two answers, one for the status and one for the first entry. The second
    // entry then fails and the count stays at 1.
    EXPECT_EQ(window.lastResult().read, 1);
    // The button has to be usable again after a failure, so that the operator can repeat the
    // reading in the same window.
    EXPECT_TRUE(window.devamButton()->isEnabled());
}

TEST_F(TomListWindowTest, TheUsbWindowReadsOverTheSocketBridgeAndReleasesTheProbe) {
    // The fixture's probe is created here directly with the USB kind, since startSerialProbe
    // serves the serial tests.
    probe_ = std::make_unique<SimulatedProbe>(ProbeKind::Usb, silent_,
                                              builtProgram(QStringLiteral("vardelon-probe-sim")));
    ASSERT_TRUE(probe_->start(UsbProbe)) << probe_->error().toStdString();
    std::vector<QString> names;
    TFrUsbListe window(probe_->usb(), [&](std::shared_ptr<const ReportDocument> report) {
        // Only text runs from the detail band of the first page are kept, in page order. Titles
        // and column headings lie in other bands and would otherwise mix with the row's cells.
        for (const Primitive& primitive : report->pages().pages.at(0).primitives)
            if (const auto* run = std::get_if<TextRun>(&primitive);
                run && run->origin.band == BandKind::Detail)
                names.push_back(run->text);
    });
    window.setModal(false);
    window.show();

    window.devamButton()->click();

    EXPECT_FALSE(window.isVisible());
    // The probe's single entry 2701131778 is 0xA1000002, so the row shows number 8, the name, the
    // kind for TIP 2 and the 12-digit id.
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("8"), QStringLiteral("Doğu Kapısı"),
                                           TipName(2), QStringLiteral("0000A1000002")}));
    EXPECT_FALSE(UsbBusy);
}

// "TOM Listesi" of the main menu, with the simulator's USB probe behind the
// socket bridge: the window opens, reads, closes, and the status poll goes on.
TEST(TomListMenuTest, TomListesiReadsTheUsbProbesListAndTheStatusPollGoesOn) {
    // Locals are destroyed in reverse order, so the temporary home, the globals and the probe
    // outlive the main window, which is created after them.
    TempHome home;
    MainWindowGlobals globals;
    SilentPrompt silent;
    SimulatedProbe probe(ProbeKind::Usb, silent,
                         builtProgram(QStringLiteral("vardelon-probe-sim")));
    ASSERT_TRUE(probe.launchSimulator(UsbProbe)) << probe.error().toStdString();
    // The variable is set only while the main window is created and shown, and removed afterwards
    // so that it does not leak into other tests of the process.
    qputenv("VARDELON_USB_SIM", probe.endpoint().toLocal8Bit());
    auto window = std::make_unique<TFrmAna>();
    window->show();
    qunsetenv("VARDELON_USB_SIM");
    ASSERT_TRUE(waitUntil([] { return !LogFolder.isEmpty(); }, 30000));
    ASSERT_TRUE(waitUntil([] { return UsbConnected; }));
    QAction* item = window->findChild<QAction*>(QStringLiteral("TOMListesi1"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(), QStringLiteral("TOM Listesi"));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_EQ(item->property("imageIndex").toInt(), 36);
    const QList<QAction*> operations =
        window->findChild<QAction*>(QStringLiteral("lemler1"))->menu()->actions();
    // Adding 1 to the position of TOMret1 must give the position of this item, so the two are
    // direct neighbours in the menu.
    EXPECT_EQ(operations.indexOf(window->findChild<QAction*>(QStringLiteral("TOMret1"))) + 1,
              operations.indexOf(item));

    int polls = 0;
    QObject::connect(&window->statusPoll(), &UsbStatusPoll::statusRead, window.get(),
                     [&] { ++polls; });
    {
        ModalDriver driver;
        driver.then<TFrUsbListe>([](TFrUsbListe* reading) {
            EXPECT_EQ(reading->windowTitle(), QStringLiteral("Vardelon'den TOM Listesi Alma"));
            // The click is queued for the event loop instead of made here, so the driver's step
            // returns before the reading starts and closes the window.
            QTimer::singleShot(0, reading->devamButton(), &QPushButton::click);
        });
        item->trigger();
        // No step left means the reading window really opened. Without this check, a menu item
        // that did nothing would go unnoticed until the table is read.
        EXPECT_EQ(driver.stepsLeft(), 0);
        EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join('\n').toStdString();
    }
    const QList<ListeRow> rows = ListeTable::read(FrZData->ZCon());
    // This must be an ASSERT, because the next line indexes the first row.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].tomId, QStringLiteral("0000A1000002"));
    EXPECT_FALSE(UsbBusy);
    // The report waits in a preview of its own, the active one, at zoom 80.
    const QList<TFrmPrev*> previews = window->mdiArea()->findChildren<TFrmPrev*>();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0]->windowTitle(), QStringLiteral("Vardelon Hafızasındaki TOM Listesi"));
    ASSERT_TRUE(window->workspace().ActivePreview());
    EXPECT_EQ(window->workspace().ActivePreview()->zoom(), 80);
    EXPECT_EQ(window->workspace().ActivePreview()->pageCount(), 1);
    // Polls counted before or during the reading are dropped, so the wait below succeeds only on a
    // status read after the window has closed.
    polls = 0;
    EXPECT_TRUE(waitUntil([&] { return polls > 0; }, 5000));
    // The window goes first, while the counter that its status connection writes to by reference
    // still exists.
    window.reset();
}

} // namespace
