// The main window over a real embedded database (a home folder of its own per
// test): the start and end of a run, the menu and its tree, the toolbars that
// follow what the active child window sets in the workspace, the record commands on
// the active dataset, the hidden product box, the database copy and the
// settings command with real message boxes.
#include "ui/app/TFrmAna.h"
#include "FakeReportPreview.h"
#include "ModalDriver.h"
#include "core/AppConfig.h"
#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/Clock.h"
#include "core/DatabaseFileCopy.h"
#include "core/LogFolder.h"
#include "storage/DataSource.h"
#include "storage/Dataset.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/TFrZData.h"
#include "support/TempHome.h"
#include "ui/app/TFrSec.h"
#include "ui/app/TFrSplash.h"
#include "ui/components/MenuTree.h"
#include "ui/definitions/TFrGuzergah.h"
#include "ui/definitions/TFrSofor.h"
#include "ui/logs/TFrLogEkran.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPort>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// What a message box showed, copied while it was open, because the box may be gone once its button
// is clicked. An empty text means that the box did not come.
struct ShownBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Every test builds a window on its own home folder and database. Most go through start; the one
// for a failing start creates the window itself, since start waits for a success that does not
// come there.
class TFrmAnaTest : public ::testing::Test {
protected:
    // AppConfig and LogFolder are globals shared by the whole test process. The configuration is
    // saved for TearDown, and LogFolder is emptied because start waits for it to be filled; a
    // value left by an earlier test would end that wait at once. The environment is prepared
    // before the data module is created.
    void SetUp() override {
        saved = AppConfig;
        LogFolder.clear();
        FirebirdEnvironment::prepare();
        FrZData = new TFrZData;
    }
    // The order matters: routes works on FrZData's connection and goes first, then the window, and
    // the data module last. The clock is reset because a test may have installed a local one that
    // is gone by now.
    void TearDown() override {
        routes.reset();
        delete window;
        delete FrZData;
        FrZData = nullptr;
        AppConfig = saved;
        setAppClock(nullptr);
    }

    // Brings the window up to the end of its first showing. The wait also ends when an error box
    // appeared, so a failed start is reported soon and not after the full thirty seconds.
    void start() {
        ModalDriver noErrorBox; // reports and closes an error box instead of hanging
        window = new TFrmAna;
        window->showMaximized();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !LogFolder.isEmpty() || !noErrorBox.unexpected.isEmpty(); }, 30000));
        ASSERT_TRUE(noErrorBox.unexpected.isEmpty());
        // The shortcuts sent by key reach their actions only in an active window.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow(); }));
    }
    // A missing object is reported with its name before the null is returned, which makes a
    // renamed control easy to find.
    template <class T> T* child(const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QToolButton* button(const char* name) { return child<QToolButton>(name); }
    Workspace& workspace() { return window->workspace(); }
    // The data source that the record buttons and the function keys act on. Tests change its
    // dataset in place of a child window.
    DataSource& activeSource() { return *workspace().ActiveDataSource(); }
    QAction* action(const char* name) { return child<QAction>(name); }

    // GUZERGAH with `rows` routes, open on its first row and made the active dataset.
    void openRoutes(int rows) {
        QSqlQuery insert(FrZData->ZCon());
        for (int number = 1; number <= rows; ++number) {
            // Both %1 markers are replaced by the one arg, so number 3 gives the row (3, 'Güzergah
            // 3').
            ASSERT_TRUE(insert.exec(
                QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (%1, 'Güzergah %1')")
                    .arg(number)));
        }
        routes = std::make_unique<Dataset>(Dataset::Kind::Table);
        routes->setTableName(QStringLiteral("GUZERGAH"));
        routes->setConnection(FrZData->ZCon());
        // Sorting by GNO makes positions predictable: recNo counts from 0, so route 1 is at 0 and
        // route 5 at 4.
        routes->setSort(QStringLiteral("GNO"));
        routes->open();
        // The source gets a plain pointer; the dataset itself stays with the fixture.
        activeSource().setDataset(routes.get());
        // Brings the buttons up to date at once, so the tests need not wait for the idle update.
        window->ActionList1Update();
    }
    // Runs the action update before reading, and gives the states in the order first, prior, next,
    // last. The test that checks the unprompted update must not use it.
    QList<bool> recordButtonsEnabled() {
        window->ActionList1Update();
        return {button("BFirst")->isEnabled(), button("BPrior")->isEnabled(),
                button("BNext")->isEnabled(), button("BLast")->isEnabled()};
    }
    void key(QKeySequence sequence) { QTest::keySequence(window, sequence); }
    // Lets the event loop run until `condition` holds, for at most five seconds.
    static bool settles(const std::function<bool()>& condition) {
        return QTest::qWaitFor(condition, 5000);
    }
    // Adds a bare child window that is deleted when it closes. The deletion comes later through
    // the event loop, so tests hold it in a QPointer and wait for it to become null.
    QMdiSubWindow* openChildWindow() {
        QMdiSubWindow* sub = window->mdiArea()->addSubWindow(new QWidget);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        return sub;
    }
    // The settings dialog is modal, so the answers have to be queued in a ModalDriver before this
    // is called.
    void runSettingsCommand() { action("Tanmlar1")->trigger(); }
    // The text is captured by value but the field name as a bare pointer, so the name should be a
    // string literal, which lives on until the step runs.
    static std::function<void(TFrSec*)> confirmWith(const char* field, const QString& text) {
        return [field, text](TFrSec* dialog) {
            dialog->findChild<QLineEdit*>(QString::fromLatin1(field))->setText(text);
            dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        };
    }
    // The step keeps a reference to shown, which therefore has to outlive the driver's use of it.
    // The contents are copied before the click, as the click closes the box.
    static std::function<void(QMessageBox*)> record(ShownBox& shown,
                                                    QMessageBox::StandardButton press) {
        return [&shown, press](QMessageBox* box) {
            shown = {box->text(), box->windowTitle(), box->icon()};
            box->button(press)->click();
        };
    }

    // Declared first and so constructed before SetUp runs: the home folder already exists when the
    // environment is prepared.
    TempHome home;
    cnfg saved;
    TFrmAna* window = nullptr;
    // Filled by openRoutes only; in the tests without it the reset in TearDown does nothing.
    std::unique_ptr<Dataset> routes;
};

TEST_F(TFrmAnaTest, FirstShowingStartsTheRun) {
    // Written before the window exists, since the settings are read during its first showing. No
    // data folder is given, so the default one below the home folder must be used and its database
    // created.
    home.writeIni("[SETUP]\nFIRMA=Deneme Ltd.\nComPort=COM3\n");
    start();
    EXPECT_EQ(window->windowTitle(), ApplicationTitle());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(AppConfig.Firma, QStringLiteral("Deneme Ltd."));
    EXPECT_EQ(AppConfig.VeriTabani, home.path() + QStringLiteral("Veri/"));
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("Veri/") + MainDbName));
    EXPECT_TRUE(FrZData->ZCon().isOpen());
    QSerialPort* port = workspace().serialPort();
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->portName(), QStringLiteral("COM3"));
    // The port is set up with the configured name but left closed.
    EXPECT_FALSE(port->isOpen());
    // A preview that paged by itself shows its page in Sayfa.
    workspace().announcePreviewPage(4);
    EXPECT_EQ(child<QLineEdit>("Sayfa")->text(), QStringLiteral("4"));
    ASSERT_NE(workspace().ActiveDataSource(), nullptr);
    // The source itself exists from the start; it has no dataset until a child window supplies
    // one.
    EXPECT_EQ(activeSource().dataset(), nullptr);
    EXPECT_EQ(LogFolder, home.path() + QStringLiteral("Log/"));
    EXPECT_TRUE(QDir(LogFolder).exists());
    // The two dates are floating-point values, hence the small tolerance around a distance of 2.
    EXPECT_NEAR(workspace().ReportDateTo() - workspace().ReportDateFrom(), 2.0, 1e-9);
    EXPECT_FALSE(child<QLabel>("LbZmn")->text().isEmpty());
    EXPECT_EQ(child<QLabel>("LbFound")->text(), QStringLiteral("Vardelon Yok"));
    // With no probe connected there is nothing to download.
    EXPECT_FALSE(child<QPushButton>("BtKayitAktar")->isEnabled());
}

TEST_F(TFrmAnaTest, ClosingSavesClosesTheChildWindowsAndCommits) {
    start();
    QPointer<QMdiSubWindow> sub = openChildWindow();
    QSqlQuery insert(FrZData->ZCon());
    // Left without a commit of its own, so that only the commit made on closing can save it from
    // the rollback further down.
    ASSERT_TRUE(insert.exec(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (7, 'Kalan')")));
    window->close();
    // The child window is deleted through the event loop, so its end is awaited; the port, the
    // file and the table are looked at afterwards.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sub.isNull(); }));
    EXPECT_EQ(workspace().serialPort(), nullptr);
    const QString ini = QString::fromUtf8(home.iniBytes());
    EXPECT_TRUE(ini.contains(QStringLiteral("SecilenlerRapor=0")));
    EXPECT_TRUE(ini.contains(QStringLiteral("VeriTabani=")));
    // What the close committed cannot be rolled back.
    FrZData->ZCon().rollback();
    QSqlQuery count(FrZData->ZCon());
    // Without the commit the rollback would have removed route 7 and the count would be 0.
    ASSERT_TRUE(count.exec(QStringLiteral("SELECT COUNT(*) FROM GUZERGAH WHERE GNO = 7")));
    ASSERT_TRUE(count.next());
    EXPECT_EQ(count.value(0).toInt(), 1);
}

TEST_F(TFrmAnaTest, TheTreeMirrorsTheMenuAndAChoiceRunsTheItem) {
    start();
    auto* tree = child<MenuTree>("Tree");
    QStringList roots;
    for (int index = 0; index < tree->topLevelItemCount(); ++index)
        roots << tree->topLevelItem(index)->text(0);
    // The order matters as well as the names, because the lines below pick their nodes by index: 3
    // is "Bilgi" and 0 is "Ayarlar".
    EXPECT_EQ(roots,
              (QStringList{"Ayarlar", "Vardelon", "Raporlar", "Bilgi", "Yardım", "Pencere"}));
    QTreeWidgetItem* info = tree->topLevelItem(3);
    ASSERT_EQ(info->childCount(), 3);
    EXPECT_EQ(info->child(0)->text(0), QStringLiteral("İşlem Listesi"));
    EXPECT_EQ(info->child(1)->text(0), QStringLiteral("Vardelon Bilgisi"));
    EXPECT_EQ(info->child(2)->text(0), QStringLiteral("Hakkında"));
    // The hidden port search has no node.
    QTreeWidgetItem* settings = tree->topLevelItem(0);
    ASSERT_EQ(settings->childCount(), 1);
    EXPECT_EQ(settings->child(0)->text(0), QStringLiteral("Tanımlar"));
    EXPECT_TRUE(info->isExpanded());
    // Actions may belong to the window or to the menus, so both sets are gathered. Separators,
    // submenu titles and actions without a name are passed over, as they need not carry a tag or
    // an image index.
    QList<QAction*> actions = window->actions();
    actions << window->menuBar()->findChildren<QAction*>();
    for (QAction* each : actions) {
        if (each->objectName().isEmpty() || each->isSeparator() || each->menu())
            continue;
        // isValid is false only when the property was not set at all, so a tag of 0 passes.
        EXPECT_TRUE(each->property("tag").isValid()) << each->objectName().toStdString();
        EXPECT_TRUE(each->property("imageIndex").isValid()) << each->objectName().toStdString();
    }

    // Shows that the splash found below was created by the tree's command and not by the start.
    ASSERT_EQ(workspace().window<TFrSplash>(), nullptr);
    // Node 2 of "Bilgi" is "Hakkında". Selecting it does not yet run it; runSelectedCommand does.
    tree->setCurrentItem(info->child(2));
    tree->runSelectedCommand();
    TFrSplash* splash = workspace().window<TFrSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    // With the interval at 0, the click below is what closes the splash in this test.
    EXPECT_EQ(splash->timer1Interval(), 0);
    // After the command the selection is back on the first root and not on the item that was run.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    // The click hides the window without deleting it, which is why the next use can return the
    // same object.
    QTest::mouseClick(splash, Qt::LeftButton);
    EXPECT_FALSE(splash->isVisible());
    // Shown again, the same window comes back.
    action("Hakknda1")->trigger();
    EXPECT_EQ(workspace().window<TFrSplash>(), splash);
    EXPECT_TRUE(splash->isVisible());
    QTest::mouseClick(splash, Qt::LeftButton);
}

TEST_F(TFrmAnaTest, WithoutAChildWindowTheRecordAndSearchButtonsRestAndTheReportBarIsHidden) {
    start();
    // Goes first because the helper runs the action update, on which the remaining checks rely
    // too.
    EXPECT_EQ(recordButtonsEnabled(), (QList<bool>{false, false, false, false}));
    EXPECT_FALSE(button("ToolBul")->isEnabled());
    EXPECT_FALSE(child<QToolBar>("ToolBarRapor")->isVisible());
    EXPECT_FALSE(button("SpYazdirTo")->isEnabled());
    EXPECT_FALSE(button("NavInsert")->isEnabled());
}

TEST_F(TFrmAnaTest, RecordButtonsFollowTheEndsOfTheActiveDataset) {
    start();
    openRoutes(5);
    // On the first of five rows there is nothing before the current one, so first and prior are
    // off while next and last are on.
    EXPECT_EQ(recordButtonsEnabled(), (QList<bool>{false, false, true, true}));
    button("BLast")->click();
    // The fifth row has position 4.
    EXPECT_EQ(routes->recNo(), 4);
    EXPECT_EQ(recordButtonsEnabled(), (QList<bool>{true, true, false, false}));
    button("BFirst")->click();
    EXPECT_EQ(routes->recNo(), 0);
    // Sent as real mouse events, since holding this button down starts the repeat; a press and a
    // quick release must count as one step.
    QTest::mouseClick(button("BNext"), Qt::LeftButton);
    EXPECT_EQ(routes->recNo(), 1);
    EXPECT_FALSE(window->recordAutoRepeat().isRepeating()); // a short click moves once
    QTest::mouseClick(button("BPrior"), Qt::LeftButton);
    EXPECT_EQ(routes->recNo(), 0);
    // Taking the dataset away must switch off all four buttons, although the last position had
    // rows after it.
    activeSource().setDataset(nullptr);
    EXPECT_EQ(recordButtonsEnabled(), (QList<bool>{false, false, false, false}));
}

// The test calls tick itself in place of the timer, so it depends neither on the delays nor on the
// machine's speed.
TEST_F(TFrmAnaTest, HoldingNextMovesOnceThenRepeatsUntilTheEnd) {
    start();
    openRoutes(6);
    RecordAutoRepeat& repeat = window->recordAutoRepeat();
    QTest::mousePress(button("BNext"), Qt::LeftButton);
    // The press itself moves from 0 to 1 before any tick.
    EXPECT_EQ(routes->recNo(), 1);
    ASSERT_TRUE(repeat.isRepeating());
    EXPECT_EQ(repeat.timer().interval(), RecordAutoRepeat::FirstDelay);
    repeat.tick();
    EXPECT_EQ(routes->recNo(), 2);
    // The first tick moves to row 2 and exchanges the longer first wait's setting for
    // RepeatInterval.
    EXPECT_EQ(repeat.timer().interval(), RecordAutoRepeat::RepeatInterval);
    // Ends because the repeat stops itself at the end of the data. From row 2 the ticks go to 5,
    // the last of six rows.
    while (repeat.isRepeating())
        repeat.tick();
    EXPECT_TRUE(routes->eof());
    EXPECT_EQ(routes->recNo(), 5);
    QTest::mouseRelease(button("BNext"), Qt::LeftButton);

    // Releasing stops the run half-way.
    QTest::mousePress(button("BPrior"), Qt::LeftButton);
    repeat.tick();
    EXPECT_EQ(routes->recNo(), 3);
    QTest::mouseRelease(button("BPrior"), Qt::LeftButton);
    EXPECT_FALSE(repeat.isRepeating());
}

// One dataset goes through the whole round, each step building on the last: F5 inserts, F7 posts,
// F8 cancels, F6 deletes and F9 reads again. The record count goes from 3 to 4, back to 3 and up
// to 4.
TEST_F(TFrmAnaTest, FunctionKeysActOnTheActiveDataset) {
    start();
    openRoutes(3);
    key(QKeySequence(Qt::Key_F5));
    ASSERT_EQ(routes->state(), Dataset::State::Insert);
    // Both fields are set before F7; the row would otherwise be posted without its number and
    // name.
    routes->setFieldValue(QStringLiteral("GNO"), 10);
    routes->setFieldValue(QStringLiteral("AD"), QStringLiteral("Yeni"));
    key(QKeySequence(Qt::Key_F7));
    EXPECT_EQ(routes->state(), Dataset::State::Browse);
    EXPECT_EQ(routes->recordCount(), 4);

    action("DataSetEdit1")->trigger();
    routes->setFieldValue(QStringLiteral("AD"), QStringLiteral("Vazgeçilen"));
    key(QKeySequence(Qt::Key_F8));
    EXPECT_EQ(routes->state(), Dataset::State::Browse);
    // The posted row is still the current one and shows the name from before the cancelled edit.
    EXPECT_EQ(routes->value(routes->recNo(), QStringLiteral("AD")).toString(),
              QStringLiteral("Yeni"));

    // Deletes the posted row 10. No ModalDriver is waiting here, so a question would have nobody
    // to answer it.
    key(QKeySequence(Qt::Key_F6)); // no question
    EXPECT_EQ(routes->recordCount(), 3);

    QSqlQuery insert(FrZData->ZCon());
    // Inserted past the dataset by a query of its own, so the dataset still counts 3 until F9
    // reads the table again.
    ASSERT_TRUE(
        insert.exec(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (20, 'Dışarıdan')")));
    key(QKeySequence(Qt::Key_F9));
    EXPECT_EQ(routes->recordCount(), 4);

    // The navigator does the same from its buttons.
    button("NavInsert")->click();
    EXPECT_EQ(routes->state(), Dataset::State::Insert);
    EXPECT_TRUE(button("NavCancel")->isEnabled());
    // While a new row is being entered it can be cancelled but not deleted.
    EXPECT_FALSE(button("NavDelete")->isEnabled());
    button("NavCancel")->click();
    EXPECT_EQ(routes->state(), Dataset::State::Browse);
}

TEST_F(TFrmAnaTest, SearchRunsTheActiveWindowsHandlerOnly) {
    start();
    window->ActionList1Update();
    EXPECT_FALSE(button("ToolBul")->isEnabled());
    // The shortcut without a handler must simply do nothing.
    key(QKeySequence(Qt::Key_F3)); // nothing to run
    QObject* sender = nullptr;
    int runs = 0;
    // Stands for the child window that owns the handler. It is declared after the variables the
    // handler writes to and is therefore destroyed before them.
    QObject searchingWindow;
    workspace().setSearchHandler(&searchingWindow, [&](QObject* from) {
        sender = from;
        ++runs;
    });
    window->ActionList1Update();
    EXPECT_TRUE(button("ToolBul")->isEnabled());
    key(QKeySequence(Qt::Key_F3));
    EXPECT_EQ(runs, 1);
    // The handler is given the action as sender, not the window.
    EXPECT_EQ(sender, action("ActBul"));
    // The button goes through the same handler as the key, so the count rises from 1 to 2.
    button("ToolBul")->click();
    EXPECT_EQ(runs, 2);

    // A search that fails is shown in the error box; the program goes on.
    workspace().setSearchHandler(
        &searchingWindow, [](QObject*) { throw AppError(QStringLiteral("Aranan bulunamadı.")); });
    ShownBox error;
    ModalDriver driver;
    driver.then<QMessageBox>(record(error, QMessageBox::Ok));
    // The handler throws inside the handling of a key event, and Qt does not let exceptions pass
    // through its event loop. The error must be caught on the way and shown, and control must come
    // back here.
    key(QKeySequence(Qt::Key_F3));
    EXPECT_EQ(driver.stepsLeft(), 0);
    EXPECT_EQ(error.text, QStringLiteral("Aranan bulunamadı."));
    EXPECT_EQ(error.caption, ApplicationTitle());
    EXPECT_EQ(error.icon, QMessageBox::Critical);
}

TEST_F(TFrmAnaTest, TheReportBarFollowsTheActivePreview) {
    start();
    // The numbers are page counts: one preview without pages and one with three. These objects
    // live on the stack, so the active preview is cleared before the test ends.
    FakeReportPreview empty(0), paged(3);
    // Opened from a saved file: printed, never saved again.
    FakeReportPreview loaded(2, ReportPreview::LoadedReportTag);
    const auto report = std::make_shared<const ReportDocument>(
        QStringLiteral("Rapor"), ReportDocument::kDefaultTag, PreparedReport{});
    // The buttons that depend on there being pages. Print and save are left out because they have
    // conditions of their own.
    const char* paging[] = {"SpIlkTo",    "SpOncekiTo", "SpSonrakiTo",  "SpSonTo",
                            "SpKucultTo", "SpBuyutTo",  "SpGenisletTo", "SpTamSayfaTo"};

    // An active preview is enough to show the bar; with no pages there is nothing for its buttons
    // to act on.
    workspace().setActivePreview(&empty, report);
    window->ActionList1Update();
    EXPECT_TRUE(child<QToolBar>("ToolBarRapor")->isVisible());
    for (const char* name : paging)
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_FALSE(child<QLineEdit>("Sayfa")->isEnabled());
    EXPECT_FALSE(button("SpYazdirTo")->isEnabled());

    workspace().setActivePreview(&paged, report);
    window->ActionList1Update();
    for (const char* name : paging)
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    // A new preview starts on its first page.
    EXPECT_EQ(child<QLineEdit>("Sayfa")->text(), QStringLiteral("1"));
    EXPECT_TRUE(button("SpYazdirTo")->isEnabled());
    // Unlike the loaded report below, this one carries the default tag and may be saved.
    EXPECT_TRUE(button("SpKaydetTo")->isEnabled());

    // The paging of a new preview enables save with the pages; the idle update
    // after it takes save back for a report opened from a saved file.
    workspace().setActivePreview(&loaded, report);
    // Waits for the idle update instead of calling it, because save is enabled first and taken
    // back only afterwards.
    EXPECT_TRUE(settles([&] { return !button("SpKaydetTo")->isEnabled(); }));
    EXPECT_TRUE(button("SpYazdirTo")->isEnabled());
    // Only save is withdrawn: with two pages, paging and printing remain available.
    EXPECT_TRUE(button("SpSonTo")->isEnabled());

    workspace().clearActivePreview();
    window->ActionList1Update();
    EXPECT_FALSE(child<QToolBar>("ToolBarRapor")->isVisible());
    EXPECT_FALSE(button("SpYazdirTo")->isEnabled());
}

// The toolbars follow the active window by themselves: nothing here asks the
// main window for an update. A preview stand-in does on activation what the
// preview window does: it becomes the active preview and takes the dataset and
// the search away.
TEST_F(TFrmAnaTest, TheToolbarsFollowTheActiveWindowWithoutBeingAsked) {
    start();
    // Reads the buttons as they are. recordButtonsEnabled would run the update itself and so hide
    // a missing one, which is what this test looks for.
    auto recordButtons = [this] {
        return QList<bool>{button("BFirst")->isEnabled(), button("BPrior")->isEnabled(),
                           button("BNext")->isEnabled(), button("BLast")->isEnabled()};
    };
    auto reportBar = [this] { return child<QToolBar>("ToolBarRapor")->isVisible(); };
    const QList<bool> none{false, false, false, false};
    QSqlQuery insert(FrZData->ZCon());
    for (int number = 1; number <= 3; ++number) {
        ASSERT_TRUE(insert.exec(
            QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (%1, 'Güzergah')").arg(number)));
    }

    // Opened by the real menu command, so the child window itself puts its dataset into the
    // workspace.
    action("Gzergah1")->trigger();
    QPointer<TFrGuzergah> routesWindow = workspace().window<TFrGuzergah>();
    ASSERT_NE(routesWindow, nullptr);
    // The frame is kept, since the test later returns to this window twice by activating it.
    QMdiSubWindow* routesFrame = window->mdiArea()->activeSubWindow();
    EXPECT_TRUE(settles([&] { return recordButtons() == QList<bool>{false, false, true, true}; }));
    EXPECT_FALSE(button("ToolBul")->isEnabled());
    EXPECT_FALSE(reportBar());
    // The dataset moved by its own window, not by the toolbar.
    routesWindow->table()->last();
    EXPECT_TRUE(settles([&] { return recordButtons() == QList<bool>{true, true, false, false}; }));

    // Created on the heap, unlike the previews of the test before, because its sub-window takes
    // ownership and deletes it on closing.
    auto* preview = new FakeReportPreview(3);
    const auto report = std::make_shared<const ReportDocument>(
        QStringLiteral("Rapor"), ReportDocument::kDefaultTag, PreparedReport{});
    QPointer<QMdiSubWindow> previewFrame = window->mdiArea()->addSubWindow(preview);
    previewFrame->setAttribute(Qt::WA_DeleteOnClose);
    // The window is activated first and the workspace filled after it, so that what the routes
    // window does on losing its place cannot undo the preview's entries.
    auto activatePreview = [&] {
        window->mdiArea()->setActiveSubWindow(previewFrame);
        workspace().setActivePreview(preview, report);
        workspace().clearSearchHandler();
        activeSource().setDataset(nullptr);
    };
    previewFrame->show();
    activatePreview();
    EXPECT_TRUE(settles([&] { return reportBar(); }));
    // No wait is needed: the update that brought up the report bar must have switched these off as
    // well.
    EXPECT_EQ(recordButtons(), none);
    EXPECT_TRUE(button("SpSonTo")->isEnabled());
    EXPECT_TRUE(button("SpYazdirTo")->isEnabled());
    EXPECT_EQ(child<QLineEdit>("Sayfa")->text(), QStringLiteral("1"));
    // Paged to the last page from the toolbar.
    preview->showPage(3);
    // Puts the two forward buttons by hand into the state that belongs to the last page. If coming
    // back to the preview set its paging up anew, they would be enabled again.
    button("SpSonTo")->setEnabled(false);
    button("SpSonrakiTo")->setEnabled(false);

    window->mdiArea()->setActiveSubWindow(routesFrame);
    EXPECT_TRUE(settles([&] { return !reportBar(); }));
    // Activating the routes window must also remove the preview from the workspace and not merely
    // hide its bar.
    EXPECT_EQ(workspace().ActivePreview(), nullptr);
    // The routes dataset is still on its last row, where it was left before the preview took over.
    EXPECT_EQ(recordButtons(), (QList<bool>{true, true, false, false}));
    EXPECT_FALSE(button("SpYazdirTo")->isEnabled());

    // The same preview again: its paging stays as it was left.
    activatePreview();
    EXPECT_TRUE(settles([&] { return reportBar(); }));
    // Both are still off as set above, while the button for the first page is on.
    EXPECT_FALSE(button("SpSonTo")->isEnabled());
    EXPECT_FALSE(button("SpSonrakiTo")->isEnabled());
    EXPECT_TRUE(button("SpIlkTo")->isEnabled());

    window->mdiArea()->setActiveSubWindow(routesFrame);
    EXPECT_TRUE(settles([&] { return recordButtons() == QList<bool>{true, true, false, false}; }));
    // The routes window takes its dataset with it, so the record buttons go off although no other
    // window was activated by hand.
    routesFrame->close();
    EXPECT_TRUE(settles([&] { return recordButtons() == none; }));
    EXPECT_TRUE(settles([&] { return routesWindow.isNull(); }));

    // A preview that is closed and freed takes the report bar with it.
    activatePreview();
    // The preview is shown again first, so that the bar's disappearance below can be put down to
    // the closing.
    EXPECT_TRUE(settles([&] { return reportBar(); }));
    previewFrame->close();
    // Waits until the frame, and the preview in it, has really been deleted; the bar must then go
    // without clearActivePreview being called.
    EXPECT_TRUE(settles([&] { return previewFrame.isNull(); }));
    EXPECT_TRUE(settles([&] { return !reportBar(); }));
    EXPECT_FALSE(button("SpYazdirTo")->isEnabled());
}

TEST_F(TFrmAnaTest, TheProductBoxNeedsBothArmingChordsInEitherOrder) {
    start();
    EXPECT_EQ(action("ActAdim1")->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+W")));
    EXPECT_EQ(action("ActAdim2")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+T")));
    EXPECT_EQ(action("ActAdim3")->shortcut(), QKeySequence(QStringLiteral("Shift+Ctrl+Y")));
    {
        // Collects any box that appears in this block. The third chord alone does nothing, and
        // neither does it after the second chord, since the first is still lacking.
        ModalDriver nothing(2000);
        action("ActAdim3")->trigger();
        action("ActAdim2")->trigger();
        action("ActAdim3")->trigger();
        EXPECT_TRUE(nothing.unexpected.isEmpty()) << nothing.unexpected.join('|').toStdString();
    }
    ShownBox first, second;
    ModalDriver driver;
    driver.then<QMessageBox>(record(first, QMessageBox::Ok))
        .then<QMessageBox>(record(second, QMessageBox::Ok));
    // The second chord from the block above still counts, so the first one completes the pair,
    // here in the order second, then first.
    action("ActAdim1")->trigger();
    action("ActAdim3")->trigger();
    // The pair stays armed after the box was shown: the third chord opens it again with the same
    // text.
    action("ActAdim3")->trigger();
    EXPECT_EQ(driver.stepsLeft(), 0);
    EXPECT_TRUE(first.text.contains(ApplicationTitle()));
    EXPECT_EQ(second.text, first.text);
}

TEST_F(TFrmAnaTest, TheDatabaseCopyAsksBeforeReplacingAndReattaches) {
    start();
    openRoutes(4);
    // Moved off the first row, so that a dataset merely opened anew would stand at 0 and fail the
    // check at the end.
    routes->setRecNo(2);
    QTemporaryDir other;
    const QString target = other.path() + QStringLiteral("/kopya.gdb");
    {
        // A file of four bytes is already at the target, which brings up the question about
        // replacing it. The inner block closes it before the copy begins.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("eski");
    }
    QString proposed, replaceQuestion;
    ModalDriver driver;
    driver
        .then<QFileDialog>([&](QFileDialog* dialog) {
            // Taken before the name is changed, to be compared afterwards with proposedName and
            // the suffix.
            proposed = dialog->selectedFiles().value(0);
            EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("gdb"));
            dialog->setDirectory(other.path());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // Typed without an ending, so the target becomes kopya.gdb only through the default
            // suffix.
            name->setText(QStringLiteral("kopya"));
            // The overwrite question is modal too: let the driver see it.
            QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
        })
        .then<QMessageBox>([&](QMessageBox* replace) {
            replaceQuestion = replace->text();
            replace->button(QMessageBox::Yes)->click();
        });
    // Returns once both dialogs are answered and the copy is made.
    action("DosyayAktar1")->trigger();
    EXPECT_EQ(driver.stepsLeft(), 0);
    EXPECT_EQ(proposed, DatabaseFileCopy::proposedName(AppConfig.VeriTabani, MainDbName) + ".gdb");
    EXPECT_TRUE(replaceQuestion.contains(QStringLiteral("kopya.gdb")));
    // The same size as the database shows that the four old bytes were replaced by a full copy.
    EXPECT_EQ(QFileInfo(target).size(), QFileInfo(AppConfig.VeriTabani + MainDbName).size());
    // The database is detached for the copy, so the connection, the open dataset and its position
    // must all have been restored.
    EXPECT_TRUE(FrZData->ZCon().isOpen());
    EXPECT_TRUE(routes->isOpen());
    EXPECT_EQ(routes->recNo(), 2);
}

// A copy that cannot be written is shown in the error box; the database and the
// data window are attached again as before.
TEST_F(TFrmAnaTest, AFailedDatabaseCopyIsShownAndReattaches) {
    start();
    openRoutes(3);
    routes->setRecNo(1);
    // The folder "yok" is not created, so the target file cannot be written.
    const QString target = home.path() + QStringLiteral("yok/kopya.gdb");
    ShownBox error;
    ModalDriver driver;
    driver
        .then<QFileDialog>([&](QFileDialog* dialog) {
            // Accepted as typed: the dialog's own checks of the folder are not
            // what is tested here.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(target);
            // Once it has read its folder the dialog selects its proposal in the
            // list; typing deselects it only while the name field has the focus,
            // which a busy machine may not have given it yet. A selection wins
            // over the typed name, and the typed name is what this test means.
            dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"))
                ->selectionModel()
                ->clearSelection();
            // Checks that the dialog takes the typed path as its selection before it is accepted;
            // otherwise the copy could go to the proposed name.
            ASSERT_EQ(dialog->selectedFiles().value(0), target);
            // The call goes through QDialog because done is protected in QFileDialog. It closes
            // the dialog as accepted without passing through accept.
            static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        })
        .then<QMessageBox>(record(error, QMessageBox::Ok));
    action("DosyayAktar1")->trigger();
    EXPECT_EQ(driver.stepsLeft(), 0);
    EXPECT_EQ(error.caption, ApplicationTitle());
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_TRUE(error.text.startsWith(QStringLiteral("Hedef dosya yazılamıyor: ") + target))
        << error.text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));
    // The same state as after a successful copy: the connection is open and the dataset stands on
    // the row it had before.
    EXPECT_TRUE(FrZData->ZCon().isOpen());
    EXPECT_TRUE(routes->isOpen());
    EXPECT_EQ(routes->recNo(), 1);
    EXPECT_EQ(routes->recordCount(), 3);
}

TEST_F(TFrmAnaTest, TheClockShowsTheDateWithMonthAndDayNames) {
    start();
    FixedClock clock(QDateTime(QDate(2010, 1, 1), QTime(0, 0)));
    // Installed after the start, so the start itself ran on the real time. The timer's handler is
    // then called directly instead of waiting for it.
    setAppClock(&clock);
    window->TmrZmnTimer();
    // The first of January 2010 was a Friday, "Cuma". The day and the time are padded with zeros.
    EXPECT_EQ(child<QLabel>("LbZmn")->text(), QStringLiteral("01.Ocak.2010 00:00:00 Cuma"));
    QFont font = child<QLabel>("LbZmn")->font();
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pixelSize(), 12);
}

TEST_F(TFrmAnaTest, ConfirmingTheSettingsWithTheSameFolderAsksNothingAndSaves) {
    start();
    QList<TFrSec*> dialogs;
    ModalDriver driver;
    // Wraps confirmWith to note the dialog's address as well. No step for a message box follows,
    // because an unchanged folder must not raise a question.
    driver.then<TFrSec>([&](TFrSec* dialog) {
        dialogs << dialog;
        confirmWith("Firma", QStringLiteral("Yeni Firma"))(dialog);
    });
    runSettingsCommand();
    EXPECT_EQ(AppConfig.Firma, QStringLiteral("Yeni Firma"));
    EXPECT_TRUE(QString::fromUtf8(home.iniBytes()).contains(QStringLiteral("FIRMA=Yeni Firma")));
    // The port is set from the configuration again after the dialog was confirmed.
    EXPECT_EQ(workspace().serialPort()->portName(), AppConfig.ComPort);

    // The window is kept for the run; cancelling it changes nothing.
    driver.then<TFrSec>([&](TFrSec* dialog) {
        dialogs << dialog;
        dialog->findChild<QLineEdit*>(QStringLiteral("Firma"))->setText(QStringLiteral("Başka"));
        // BitBtn2 cancels, so the text typed just before must not reach AppConfig.
        dialog->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    });
    runSettingsCommand();
    EXPECT_EQ(driver.stepsLeft(), 0);
    ASSERT_EQ(dialogs.size(), 2);
    // The same address both times: the dialog was kept and not made again.
    EXPECT_EQ(dialogs[0], dialogs[1]);
    EXPECT_EQ(AppConfig.Firma, QStringLiteral("Yeni Firma"));
}

TEST_F(TFrmAnaTest, AnsweringNoKeepsTheFolderAndTheOpenChildWindows) {
    start();
    const QString oldFolder = AppConfig.VeriTabani;
    QPointer<QMdiSubWindow> sub = openChildWindow();
    ShownBox question;
    ModalDriver driver;
    // The new folder is not created, which does no harm because the answer No stops the change
    // before it is opened.
    driver.then<TFrSec>(confirmWith("EdVeriTabani", home.path() + QStringLiteral("Yeni/")))
        .then<QMessageBox>(record(question, QMessageBox::No));
    runSettingsCommand();
    EXPECT_EQ(question.text,
              QStringLiteral("Programın kullandığı verilerin tümünün değiştirilmesini "
                             "seçtiniz!\nAçık olan tüm pencereler kapatılıp Yeni yerdeki veriler "
                             "yüklenecek.\nEmin misiniz?"));
    EXPECT_EQ(question.caption, QStringLiteral("Veritabanı Değişikliği"));
    EXPECT_EQ(question.icon, QMessageBox::Warning);
    // Besides the setting, the child window must survive: windows are closed only after a Yes.
    EXPECT_FALSE(sub.isNull());
    EXPECT_EQ(AppConfig.VeriTabani, oldFolder);
}

TEST_F(TFrmAnaTest, AnsweringYesClosesTheChildWindowsAndOpensTheNewFolder) {
    start();
    const QString newFolder = home.path() + QStringLiteral("Yeni/");
    // The folder has to exist for the switch to succeed; the failing counterpart below names one
    // that does not.
    ASSERT_TRUE(QDir().mkpath(newFolder));
    // Inserted before the routes window opens, so that window shows one row of the old database,
    // which can later be told from the new one.
    QSqlQuery(FrZData->ZCon())
        .exec(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (1, 'Eski')"));
    action("Gzergah1")->trigger();
    QPointer<TFrGuzergah> oldRoutes = workspace().window<TFrGuzergah>();
    ASSERT_EQ(oldRoutes->mainDataset()->recordCount(), 1);
    QPointer<QMdiSubWindow> sub = openChildWindow();
    ShownBox question, done;
    ModalDriver driver;
    // The three dialogs come in this order: the settings, the question, and the message at the
    // end. Each step waits for its own kind.
    driver.then<TFrSec>(confirmWith("EdVeriTabani", newFolder))
        .then<QMessageBox>(record(question, QMessageBox::Yes))
        .then<QMessageBox>(record(done, QMessageBox::Ok));
    runSettingsCommand();
    EXPECT_TRUE(QTest::qWaitFor([&] { return sub.isNull(); }));
    EXPECT_EQ(done.text, QStringLiteral("Veritabanı değişikliği başarıyla tamamlandı."));
    EXPECT_EQ(done.icon, QMessageBox::Information);
    EXPECT_EQ(AppConfig.VeriTabani, newFolder);
    EXPECT_EQ(FrZData->ZCon().databaseName(), newFolder + MainDbName);
    // Opened by the menu, this window has to be gone as well, for its dataset belonged to the old
    // database.
    EXPECT_TRUE(oldRoutes.isNull());
    EXPECT_EQ(workspace().window<TFrGuzergah>(), nullptr);

    // A route window opened now reads the new folder's database.
    ASSERT_TRUE(QSqlQuery(FrZData->ZCon())
                    .exec(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (7, 'Yeni')")));
    action("Gzergah1")->trigger();
    ASSERT_NE(workspace().window<TFrGuzergah>(), nullptr);
    Dataset* shown = workspace().window<TFrGuzergah>()->mainDataset();
    // One row with number 7 proves the change: the old database would have given number 1 and
    // "Eski".
    ASSERT_EQ(shown->recordCount(), 1);
    EXPECT_EQ(shown->fieldValue(QStringLiteral("GNO")).toInt(), 7);
    EXPECT_EQ(shown->fieldValue(QStringLiteral("AD")).toString(), QStringLiteral("Yeni"));
}

TEST_F(TFrmAnaTest, AFailedSwitchIsShownInTheErrorBoxAndTheProgramGoesOn) {
    start();
    const QString oldFolder = AppConfig.VeriTabani;
    ShownBox question, error;
    ModalDriver driver;
    // Neither the folder nor its parent exists, so the database cannot be opened there even though
    // the question is answered with Yes.
    driver.then<TFrSec>(confirmWith("EdVeriTabani", home.path() + QStringLiteral("yok/yok/")))
        .then<QMessageBox>(record(question, QMessageBox::Yes))
        .then<QMessageBox>(record(error, QMessageBox::Ok));
    runSettingsCommand();
    EXPECT_EQ(error.caption, ApplicationTitle());
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_FALSE(error.text.isEmpty());
    EXPECT_TRUE(window->isVisible());
    // The setting and the connection must go back together; otherwise the next start would look in
    // a folder that failed.
    EXPECT_EQ(AppConfig.VeriTabani, oldFolder);
    EXPECT_EQ(FrZData->ZCon().databaseName(), oldFolder + MainDbName);
}

TEST_F(TFrmAnaTest, DatabasesThatCannotBeOpenedAtStartEndTheProgramWithZero) {
    // The bad folder is in the settings before the window exists. start is not used here, since it
    // treats an error box as a failure.
    home.writeIni(("[SECENEKLER]\nVeriTabani=" + home.path() + "yok/yok/\n").toUtf8());
    ShownBox error;
    ModalDriver driver;
    driver.then<QMessageBox>(record(error, QMessageBox::Ok));
    // The application's own loop, as in the program: the window ends it. (A
    // plain QEventLoop would leave Qt's "quit now" flag set for the rest of the
    // test process, and every later modal dialog would return at once.)
    QTimer guard;
    guard.setSingleShot(true);
    // Code 99 tells a run that hung from the expected 0: after sixty seconds the guard ends the
    // loop and the comparison fails.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(60000);
    window = new TFrmAna;
    window->showMaximized();
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(error.caption, ApplicationTitle());
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_FALSE(error.text.isEmpty());
    // The window is still closed in the usual way after the failed start, and this must not write
    // the settings, which it does after a normal run.
    window->close();
    // Nothing is written on the way out.
    EXPECT_FALSE(QString::fromUtf8(home.iniBytes()).contains(QStringLiteral("FIRMA")));
}

TEST_F(TFrmAnaTest, ARouteWindowIsOpenedOnceAndAnewAfterClosing) {
    start();
    QAction* routesItem = action("Gzergah1");
    routesItem->trigger();
    QPointer<TFrGuzergah> first = workspace().window<TFrGuzergah>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->property("tag").toInt(), 32);
    EXPECT_FALSE(first->windowIcon().isNull());
    // The second use of the menu item must bring back the open window; the count of sub-windows
    // would otherwise be 2.
    routesItem->trigger();
    EXPECT_EQ(workspace().window<TFrGuzergah>(), first.data());
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);
    // Being active, the routes window has put its own dataset into the source that the toolbar
    // uses.
    EXPECT_EQ(activeSource().dataset(), first->mainDataset());
    // The drivers window is a kind of its own, although it is a routes window.
    action("ofr1")->trigger();
    // TFrSofor derives from TFrGuzergah, so a lookup that accepts derived classes could mix the
    // two up. Both must be found, each as itself.
    EXPECT_NE(workspace().window<TFrSofor>(), nullptr);
    EXPECT_EQ(workspace().window<TFrGuzergah>(), first.data());
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 2);
    // The parent is the frame in the MDI area. Closing it removes the window from the area, not
    // just the form inside it.
    workspace().window<TFrSofor>()->parentWidget()->close();
    first->parentWidget()->close();
    // The workspace forgets the window at once, while the object itself is deleted a little later,
    // as the following wait shows.
    EXPECT_EQ(workspace().window<TFrGuzergah>(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }));
    routesItem->trigger();
    ASSERT_NE(workspace().window<TFrGuzergah>(), nullptr);
    // Both earlier frames are gone, so only the new routes window is counted.
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);
}

// The operation-log viewer is modal and made anew for every use.
TEST_F(TFrmAnaTest, TheOperationListOpensAFreshModalViewerEachTime) {
    start();
    QList<QPointer<TFrLogEkran>> shown;
    bool wasModal = false;
    ModalDriver driver;
    // Used for both openings. wasModal is overwritten each time and so holds the result for the
    // second viewer.
    auto closeViewer = [&](TFrLogEkran* viewer) {
        shown.append(viewer);
        wasModal = viewer->isModal() && viewer->table()->isOpen();
        // Ends the modal loop, so that the trigger call that opened the viewer can return.
        viewer->reject();
    };
    driver.then<TFrLogEkran>(closeViewer).then<TFrLogEkran>(closeViewer);
    QAction* item = action("lemListesi1");
    EXPECT_EQ(item->text(), QStringLiteral("İşlem Listesi"));
    EXPECT_EQ(item->property("imageIndex").toInt(), 42);
    item->trigger();
    item->trigger();
    EXPECT_EQ(driver.stepsLeft(), 0);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(wasModal);
    // Checked without a wait, so the viewer must already be deleted when the command returns. The
    // QPointer becomes null with it.
    EXPECT_TRUE(shown[0].isNull()) << "the viewer is discarded after it closed";
    EXPECT_TRUE(shown[1].isNull());
}

TEST_F(TFrmAnaTest, ARaiseRequestRestoresTheMinimisedWindow) {
    start();
    // The window was maximised by start, and bringing it to the front must return it to that state
    // and not to its normal size.
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());
    window->bringToFront();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_TRUE(window->isVisible());
}

} // namespace
