// The download and clearing windows against the probe simulator: the serial
// windows on the simulator's pseudo-terminal, the USB download from the main
// window's "Kayit Aktar" button over the socket bridge.
#include "MainWindowGlobals.h"
#include "ModalDriver.h"
#include "StorageFixture.h"
#include "SuiteDatabase.h"

#include "core/AppConfig.h"
#include "core/LogFolder.h"
#include "core/TipNames.h"
#include "device/EventWait.h"
#include "device/SimulatedProbe.h"
#include "device/TomId.h"
#include "device/UsbState.h"
#include "storage/Dataset.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/TFrZData.h"
#include "support/TempHome.h"
#include "support/TestPrograms.h"
#include "ui/app/TFrmAna.h"
#include "ui/app/TerminationSignalWatcher.h"
#include "ui/components/DatasetGrid.h"
#include "ui/logs/TFrLogEkran.h"
#include "ui/operations/TFrAktar.h"
#include "ui/operations/TFrSil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <csignal>

namespace {

// Three records: a guard's TOM, a checkpoint's TOM and a TOM nobody defined.
const QByteArray ThreeRecords = R"({"probeNumber": 42, "records": [
    {"date": "2014-06-15", "time": "08:00:00", "tom": 1},
    {"date": "2014-06-15", "time": "08:10:00", "tom": 2},
    {"date": "2014-06-15", "time": "08:20:00", "tom": 3}]})";

// Gives TOM 1 to a guard (TIP 1) and TOM 2 to a checkpoint (TIP 2). TOM 3 stays undefined on
// purpose, so one of the three records cannot be matched.
void defineGuardAndCheckpoint(TFrZData& data) {
    QSqlQuery insert(data.ZCon());
    insert.prepare(
        QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (?, ?, ?, ?)"));
    for (const auto& [tip, sicil, name, tom] :
         {std::tuple{1, 5, "Ayşe Işık", 1u}, std::tuple{2, 9, "Kapı", 2u}}) {
        // The values are bound by position, so their order has to follow the column list of the
        // statement. The same prepared statement runs once for each tuple.
        insert.addBindValue(tip);
        insert.addBindValue(sicil);
        insert.addBindValue(QString::fromUtf8(name));
        insert.addBindValue(FormatTomId(tom));
        ASSERT_TRUE(insert.exec());
    }
}

// Counts the rows in the table that CurrentDeTable names at the time of the call. A result without
// a row gives -1, which cannot be taken for an empty table.
int patrolRows(TFrZData& data) {
    QSqlQuery count(data.ZCon());
    EXPECT_TRUE(count.exec(QStringLiteral("select count(*) from ") + CurrentDeTable));
    return count.next() ? count.value(0).toInt() : -1;
}

// The serial windows on a database of their own and the simulator's line.
class SerialWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests change the global settings, such as ComPort and OtoSil, so a copy is kept and
        // put back for the tests that follow.
        savedConfig_ = AppConfig;
        savedFolder_ = LogFolder;
        FrZData = database_.data();
        LogFolder = AppPaths::logFolder();
        QDir().mkpath(LogFolder);
    }
    void TearDown() override {
        // The data belongs to database_, which is destroyed after this, so the global must not go
        // on pointing to it.
        FrZData = nullptr;
        AppConfig = savedConfig_;
        LogFolder = savedFolder_;
        EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join('\n').toStdString();
    }
    void startProbe(const QByteArray& scenario) {
        // To be called before the window's button is clicked: the endpoint exists once the
        // simulator runs, and AppConfig.ComPort passes it on to the windows.
        ASSERT_TRUE(probe_.launchSimulator(scenario)) << probe_.error().toStdString();
        AppConfig.ComPort = probe_.endpoint();
    }
    // Every message box shown is recorded and answered with OK.
    void expectMessages(int count) {
        // Queues one step for each expected box, ahead of the click that opens them. A box too
        // many is reported as unexpected and a missing one as a step that did not come, so the
        // count has to be exact.
        for (int i = 0; i < count; ++i)
            boxes.then<QMessageBox>([this](QMessageBox* box) {
                shown.append(box->windowTitle() + QStringLiteral(": ") + box->text());
                box->accept();
            });
    }
    // The window shown as the tests drive it: not modal, so the driver sees only
    // the message boxes of its run.
    template <class Window> void show(Window& window) {
        window.setModal(false);
        window.show();
    }

    SuiteDatabase database_;
    SilentPrompt silent_;
    SimulatedProbe probe_{ProbeKind::Serial, silent_,
                          builtProgram(QStringLiteral("vardelon-probe-sim"))};
    cnfg savedConfig_;
    QString savedFolder_;
    ModalDriver boxes;
    QStringList shown;
};

TEST_F(SerialWindowsTest, TheDownloadWindowStoresTheRecordsAndCloses) {
    // Defined before the window is built, since without definitions its button stays disabled, as
    // the next test shows.
    defineGuardAndCheckpoint(*FrZData);
    startProbe(ThreeRecords);
    // Set to 0 here, unlike in the USB tests, which set 1 and then find an automatic clearing in
    // the log.
    AppConfig.OtoSil = 0;
    TFrAktar window;
    show(window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vardelon'deki Devriye Kayıtları"));
    EXPECT_EQ(window.height(), 280);
    EXPECT_TRUE(window.devamButton()->isEnabled());
    EXPECT_TRUE(window.devamButton()->isDefault());
    EXPECT_EQ(window.devamButton()->text(), QStringLiteral("Devam"));
    // Before the run the panel already shows a definition, the guard. The run has to replace it
    // with the people and places of the records.
    EXPECT_EQ(window.nameLabel()->text(), QStringLiteral("Ayşe Işık"));
    EXPECT_EQ(window.kindLabel()->text(), TipName(1));
    const QLabel* last = window.findChild<QLabel*>(QStringLiteral("Label4"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->text(), QStringLiteral("         İşlemi başlatmak için Vardelon'i yuvasına "
                                           "yerleştip 'Devam' a tıklayınız."));

    // Queued before the click, because the click does not return until the message box has been
    // answered.
    expectMessages(1);
    window.devamButton()->click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Kayıt Aktarımı: Aktarım başarıyla tamamlandı.")});
    EXPECT_FALSE(window.isVisible());
    // The window grew from 280 to 340 for the run and keeps that height after closing. The object
    // is still alive, so its labels and result can be read.
    EXPECT_EQ(window.height(), 340);
    EXPECT_EQ(window.progressBar()->value(), 100);
    EXPECT_EQ(window.progressLabel()->text(), QStringLiteral("Kayıtlar Yazılıyor: 3 / 3"));
    EXPECT_EQ(window.lastResult().records, 3);
    // The records carry TOMs 1, 2 and 3. The first two have definitions and are stored, the third
    // is skipped, while the progress text counts all three.
    EXPECT_EQ(window.lastResult().stored, 2);
    EXPECT_EQ(window.lastResult().skipped, 1);
    // The last record's TOM has no definition: the checkpoint before it stays shown.
    EXPECT_EQ(window.nameLabel()->text(), QStringLiteral("Kapı"));
    EXPECT_EQ(window.kindLabel()->text(), TipName(2));
    // The table has to agree with the stored count, not with the number of records read.
    EXPECT_EQ(patrolRows(*FrZData), 2);
}

// The database has no definitions here, so there is nobody to name and the download cannot be
// started. No probe is needed for that.
TEST_F(SerialWindowsTest, WithoutDefinitionsDevamStaysDisabled) {
    TFrAktar window;
    show(window);
    EXPECT_FALSE(window.devamButton()->isEnabled());
    EXPECT_TRUE(window.nameLabel()->text().isEmpty());
}

TEST_F(SerialWindowsTest, TheClearingWindowEmptiesTheProbeAndASecondFindsNothing) {
    startProbe(ThreeRecords);
    // One box for each of the two windows below, queued together and taken in the order in which
    // the windows run.
    expectMessages(2);
    TFrSil first;
    show(first);
    EXPECT_EQ(first.height(), 280);
    first.devamButton()->click();
    EXPECT_FALSE(first.isVisible());
    EXPECT_TRUE(first.lastResult().cleared);
    EXPECT_EQ(first.progressLabel()->text(), QStringLiteral("Kayıtlar Siliniyor: 3 / 3"));
    EXPECT_TRUE(QFileInfo(first.lastResult().backupFile).fileName().startsWith(u"S_"));

    // The same simulator goes on running, so this window meets the probe as the first one left it.
    // No second start is made, since that would load the three records again.
    TFrSil second;
    show(second);
    second.devamButton()->click();
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Silme: Silme işlemi başarıyla tamamlandı."),
                                  QStringLiteral("Kayıt yok: Vardelon Hafızasında devriye kaydı "
                                                 "yok!")}));
}

// The main window with the simulator's USB probe behind the socket bridge.
class UsbDownloadTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The window goes first, while the simulator can still answer it. A test may have stopped
        // the simulator itself, so its state is checked before it is ended and waited for.
        delete window;
        if (simulator.state() != QProcess::NotRunning) {
            simulator.terminate();
            simulator.waitForFinished(5000);
        }
    }
    void startWithSimulator(const QByteArray& scenario) {
        const QString socket = folder.filePath(QStringLiteral("usb"));
        const QString scenarioFile = folder.filePath(QStringLiteral("scenario.json"));
        QFile file(scenarioFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(scenario);
        // Closing writes the buffered text to disk, which has to happen before the simulator is
        // told to read the file.
        file.close();
        simulator.start(
            builtProgram(QStringLiteral("vardelon-probe-sim")),
            {QStringLiteral("--usb"), socket, QStringLiteral("--scenario"), scenarioFile});
        ASSERT_TRUE(simulator.waitForStarted());
        // A started process is not yet listening. The socket's path appearing is the sign that the
        // window can connect.
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(socket); }));
        // The variable is in force while the window is built and shown, then removed so that a
        // later test in this process does not inherit it.
        qputenv("VARDELON_USB_SIM", socket.toLocal8Bit());
        window = new TFrmAna;
        window->show();
        qunsetenv("VARDELON_USB_SIM");
        // A filled LogFolder is taken as the sign that startup is through, and the tests use the
        // database right after it.
        ASSERT_TRUE(waitUntil([] { return !LogFolder.isEmpty(); }, 30000));
    }
    QString text(const char* label) {
        // The name has to be that of a label in the window, since the result is used without a
        // check.
        return window->findChild<QLabel*>(QString::fromLatin1(label))->text();
    }

    TempHome home;
    MainWindowGlobals globals;
    QTemporaryDir folder;
    QProcess simulator;
    TFrmAna* window = nullptr;
};

TEST_F(UsbDownloadTest, KayitAktarDownloadsByItselfAndThePanelAndTheLogFollow) {
    startWithSimulator(ThreeRecords);
    defineGuardAndCheckpoint(*FrZData);
    AppConfig.OtoSil = 1;
    // The status poll has to have seen the records first, because the button follows what it
    // reports.
    ASSERT_TRUE(waitUntil([&] { return text("LbKay") == QStringLiteral("Kayıt Sayısı: 3"); }));
    auto* button = window->findChild<QPushButton*>(QStringLiteral("BtKayitAktar"));
    ASSERT_TRUE(button->isEnabled());

    QStringList shown;
    {
        // The driver lives in its own block, so its destructor reports steps that did not come
        // before the results are checked.
        ModalDriver driver;
        // The empty action leaves the window open. The driver remembers it as handled, so it is
        // not closed as unexpected while the download runs and the message box has yet to come.
        driver.then<TFrAktar>([](TFrAktar*) {}); // it starts by itself
        driver.then<QMessageBox>([&](QMessageBox* box) {
            shown.append(box->text());
            box->accept();
        });
        button->click();
        EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join('\n').toStdString();
    }
    EXPECT_EQ(shown, QStringList{QStringLiteral("Aktarım başarıyla tamamlandı.")});
    // With OtoSil set to 1 the probe is emptied after the download, so the label goes from three
    // records to none at a later poll and the button is disabled.
    EXPECT_TRUE(waitUntil([&] { return text("LbKay") == QStringLiteral("Kayıt Yok."); }, 5000));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(patrolRows(*FrZData), 2);

    TFrLogEkran viewer;
    viewer.setModal(false);
    viewer.show();
    QStringList operations;
    // The columns are looked up by field name, so the check does not depend on their order in the
    // grid.
    const int islem = viewer.table()->fieldIndex(QStringLiteral("IslemStr"));
    const int sonuc = viewer.table()->fieldIndex(QStringLiteral("SonucStr"));
    // Operation and result are joined into one string per row, so a match proves that both stand
    // in the same entry.
    for (int row = 0; row < viewer.grid()->model()->rowCount(); ++row)
        operations.append(viewer.grid()->model()->index(row, islem).data().toString() + u'|' +
                          viewer.grid()->model()->index(row, sonuc).data().toString());
    EXPECT_TRUE(operations.contains(QStringLiteral("Kayıt Aktarımı|Başarılı")))
        << operations.join('\n').toStdString();
    EXPECT_TRUE(operations.contains(QStringLiteral("Otomatik Kayıt Silme|Başarılı")))
        << operations.join('\n').toStdString();
}

// A termination signal (a logout, `kill`) while the rows are being written. The
// program closes the normal way, which commits the main connection: at once, it
// would commit the rows written so far. The close waits for the download, whose
// rows are committed together at its end, then closes its window and the program.
TEST_F(UsbDownloadTest, ATerminationSignalWaitsForTheDownloadThenCloses) {
    startWithSimulator(ThreeRecords);
    defineGuardAndCheckpoint(*FrZData);
    AppConfig.OtoSil = 1;
    ASSERT_TRUE(waitUntil([&] { return text("LbKay") == QStringLiteral("Kayıt Sayısı: 3"); }));
    // A connection of its own sees just what others have committed, so its count tells committed
    // rows from rows that are merely written.
    SideConnection side(AppConfig.VeriTabani + MainDbName);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + CurrentDeTable;
    // As the program's entry point connects it; after the databases were opened,
    // since the engine puts the handlers in force then back after it attached.
    TerminationSignalWatcher termination;
    // The signal reaches the window as an ordinary close request, the same path as closing it by
    // hand.
    QObject::connect(&termination, &TerminationSignalWatcher::terminationRequested, window,
                     &QWidget::close);

    QVariantList committedDuringTheRun;
    QStringList shown;
    {
        ModalDriver driver;
        driver.then<TFrAktar>([&](TFrAktar* download) {
            // Connected once the download window exists, and dropped with it. The captured locals
            // stay valid because the click below blocks until the run is over.
            QObject::connect(download->progressBar(), &QProgressBar::valueChanged, download,
                             [&, download] {
                                 // The label still shows the previous row's step.
                                 const QString step = download->progressLabel()->text();
                                 // At the change for row 2 the label still reads 1 / 3, and the
                                 // signal is raised there. At the change for row 3 it reads 2 / 3,
                                 // and the committed rows are counted, so the count falls after
                                 // the signal and before the end.
                                 if (step == QStringLiteral("Kayıtlar Yazılıyor: 1 / 3"))
                                     ::raise(SIGTERM);
                                 else if (step == QStringLiteral("Kayıtlar Yazılıyor: 2 / 3"))
                                     committedDuringTheRun.append(side.scalar(count));
                             });
        });
        driver.then<QMessageBox>([&](QMessageBox* box) {
            shown.append(box->text());
            box->accept();
        });
        window->findChild<QPushButton*>(QStringLiteral("BtKayitAktar"))->click();
        EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join('\n').toStdString();
    }
    // One sample with the value 0: the close request did not commit the rows written up to then.
    // An empty list would mean that the sample was not taken.
    EXPECT_EQ(committedDuringTheRun, QVariantList({0}));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Aktarım başarıyla tamamlandı.")});
    // Nothing in the test closes the window after the click, so its disappearance comes from the
    // signal raised during the run.
    EXPECT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    // Now the two defined records are visible from outside, committed together. The third has no
    // definition and is not stored.
    EXPECT_EQ(side.scalar(count), 2);
}

TEST_F(UsbDownloadTest, TheOperationsMenuAsksForTheProbeFirst) {
    startWithSimulator(R"({"probeNumber": 1})");
    simulator.terminate();
    ASSERT_TRUE(simulator.waitForFinished(20000));
    // The end of the process is not enough: the program has to notice the loss before the menu
    // items are tried.
    ASSERT_TRUE(waitUntil([] { return !UsbConnected; }));
    for (const char* name : {"KaytAktar1", "Sil1"}) {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(action) << name;
        QStringList shown;
        // A new driver and list for each item, so both have to bring up exactly one box of their
        // own.
        ModalDriver driver;
        driver.then<QMessageBox>([&](QMessageBox* box) {
            shown.append(box->windowTitle());
            box->accept();
        });
        action->trigger();
        EXPECT_EQ(shown, QStringList{QStringLiteral("Haberleşme Hatası")}) << name;
    }
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("KaytAktar1"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_K));
}

} // namespace
