// The main window's run: the first showing reads the configuration and opens
// the databases, closing saves, and the settings command goes through the
// confirmation with real message boxes. Each test has a home folder (and so a
// fresh embedded database) of its own.
#include "ui/app/InterimMainWindow.h"
#include "ModalDriver.h"
#include "core/AppConfig.h"
#include "core/AppInfo.h"
#include "support/TempHome.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/TFrZData.h"
#include "ui/app/TFrSec.h"
#include "ui/app/TFrSplash.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

struct ShownBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class InterimMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied before the window reads the configuration into AppConfig, so TearDown can put
        // back what was there before the test.
        saved = AppConfig;
        FirebirdEnvironment::prepare();
        FrZData = new TFrZData;
    }
    void TearDown() override {
        // The window goes first, while the data module it opened still exists. If a test stopped
        // before making a window, the pointer is null and the delete does nothing.
        delete window;
        delete FrZData;
        FrZData = nullptr;
        AppConfig = saved;
    }

    void start() {
        ModalDriver noErrorBox; // reports and closes an error box instead of hanging
        window = new InterimMainWindow;
        window->showMaximized();
        // Ends on either outcome: the label gets its text once the database is open, or the driver
        // has met an error box. A failed start is therefore noticed at once and not after 30
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(
            !databaseLabel()->text().isEmpty() || !noErrorBox.unexpected.isEmpty(), 30000);
        ASSERT_TRUE(noErrorBox.unexpected.isEmpty());
    }
    QLabel* databaseLabel() { return window->findChild<QLabel*>(QStringLiteral("LbVeriTabani")); }
    QMdiSubWindow* openChildWindow() {
        QMdiSubWindow* child = window->mdiArea()->addSubWindow(new QWidget);
        // Closing then deletes the window, so a test can tell that it was closed by its QPointer
        // turning null.
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->show();
        return child;
    }
    // The dialogs open during trigger(), so the ModalDriver's steps must be queued before this is
    // called. Tests read the results right after it returns.
    void runSettingsCommand() {
        QAction* action = window->findChild<QAction*>(QStringLiteral("Tanmlar1"));
        ASSERT_NE(action, nullptr);
        action->trigger();
    }
    // The settings window's step: put a text into a field and confirm.
    static std::function<void(TFrSec*)> confirmWith(const char* field, const QString& text) {
        // The closure copies the text but keeps only the pointer to the field name, so pass a
        // string literal or something else that outlives the step.
        return [field, text](TFrSec* dialog) {
            dialog->findChild<QLineEdit*>(QString::fromLatin1(field))->setText(text);
            dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        };
    }
    static std::function<void(QMessageBox*)> record(ShownBox& shown,
                                                    QMessageBox::StandardButton press) {
        // `shown` is held by reference and must live until the step has run. The box is read
        // before the click, because the click ends it.
        return [&shown, press](QMessageBox* box) {
            shown = {box->text(), box->windowTitle(), box->icon()};
            box->button(press)->click();
        };
    }

    // Fixture members are destroyed after TearDown, so the folder outlasts the window and the data
    // module that has its database files open.
    TempHome home;
    cnfg saved;
    // Null until start() or the test itself makes the window; TearDown deletes it.
    InterimMainWindow* window = nullptr;
};

TEST_F(InterimMainWindowTest, FirstShowingReadsTheConfigurationOpensTheDatabaseAndClosingSaves) {
    // Only FIRMA is given, so the VeriTabani checked below is the default that the program fills
    // in: the Veri folder under the test's home.
    home.writeIni("[SETUP]\nFIRMA=Deneme Ltd.\n");
    start();
    EXPECT_EQ(window->windowTitle(), ApplicationTitle());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(AppConfig.Firma, QStringLiteral("Deneme Ltd."));
    EXPECT_EQ(AppConfig.VeriTabani, home.path() + QStringLiteral("Veri/"));
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("Veri/") + MainDbName));
    EXPECT_TRUE(
        databaseLabel()->text().contains(home.path() + QStringLiteral("Veri/") + MainDbName));

    QMenu* settings = window->menuBar()->findChild<QMenu*>(QStringLiteral("Ayarlar1"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->title(), QStringLiteral("Ayarlar"));
    EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("Tanmlar1"))->text(),
              QStringLiteral("Tanımlar"));

    QMdiSubWindow* child = openChildWindow();
    QPointer<QMdiSubWindow> watch(child);
    window->close();
    // A closed window is deleted later from the event loop, not inside close(), so the check has
    // to keep processing events until the pointer is null.
    QTRY_VERIFY(watch.isNull());
    const QString ini = QString::fromUtf8(home.iniBytes());
    EXPECT_TRUE(ini.contains(QStringLiteral("FIRMA=Deneme Ltd.")));
    // The ini written at the start of the test had neither this key nor VeriTabani, so finding
    // them shows that the settings were written out and the file was not just left as it was.
    EXPECT_TRUE(ini.contains(QStringLiteral("SecilenlerRapor=0")));
    EXPECT_TRUE(ini.contains(QStringLiteral("VeriTabani=")));
}

TEST_F(InterimMainWindowTest, ConfirmingTheSettingsWithTheSameFolderAsksNothingAndSaves) {
    start();
    QList<TFrSec*> dialogs;
    ModalDriver driver;
    // Only a settings step is queued. The data folder stays the same, so no question box is
    // expected and there is no step to answer one.
    driver.then<TFrSec>([&](TFrSec* dialog) {
        dialogs << dialog;
        // confirmWith() only builds the step, so it is called here at once with the dialog, after
        // the pointer has been noted for the comparison below.
        confirmWith("Firma", QStringLiteral("Yeni Firma"))(dialog);
    });
    runSettingsCommand();
    EXPECT_EQ(AppConfig.Firma, QStringLiteral("Yeni Firma"));
    EXPECT_TRUE(QString::fromUtf8(home.iniBytes()).contains(QStringLiteral("FIRMA=Yeni Firma")));

    // The window is kept for the run; cancelling it changes nothing.
    driver.then<TFrSec>([&](TFrSec* dialog) {
        dialogs << dialog;
        dialog->findChild<QLineEdit*>(QStringLiteral("Firma"))->setText(QStringLiteral("Başka"));
        dialog->findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click();
    });
    runSettingsCommand();
    // Both steps must have run. Otherwise the unchanged Firma below would also pass if the second
    // dialog had never opened.
    EXPECT_EQ(driver.stepsLeft(), 0);
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[0], dialogs[1]);
    EXPECT_EQ(AppConfig.Firma, QStringLiteral("Yeni Firma"));
}

TEST_F(InterimMainWindowTest, AnsweringNoKeepsTheFolderAndTheOpenChildWindows) {
    start();
    const QString oldFolder = AppConfig.VeriTabani;
    QPointer<QMdiSubWindow> child = openChildWindow();
    ShownBox question;
    ModalDriver driver;
    // Steps run in the order they are queued: the settings window is confirmed first, and the
    // changed folder then brings up the question. The new folder is not created here, as the
    // answer is No.
    driver.then<TFrSec>(confirmWith("EdVeriTabani", home.path() + QStringLiteral("Yeni/")))
        .then<QMessageBox>(record(question, QMessageBox::No));
    runSettingsCommand();

    EXPECT_EQ(question.text,
              QStringLiteral("Programın kullandığı verilerin tümünün değiştirilmesini "
                             "seçtiniz!\nAçık olan tüm pencereler kapatılıp Yeni yerdeki veriler "
                             "yüklenecek.\nEmin misiniz?"));
    EXPECT_EQ(question.caption, QStringLiteral("Veritabanı Değişikliği"));
    EXPECT_EQ(question.icon, QMessageBox::Warning);
    EXPECT_FALSE(child.isNull());
    EXPECT_EQ(AppConfig.VeriTabani, oldFolder);
}

TEST_F(InterimMainWindowTest, AnsweringYesClosesTheChildWindowsAndOpensTheNewFolder) {
    start();
    const QString newFolder = home.path() + QStringLiteral("Yeni/");
    // The target folder is made beforehand, so that the switch can create its database file in it;
    // compare the failing switch below, where the folder is missing.
    ASSERT_TRUE(QDir().mkpath(newFolder));
    QPointer<QMdiSubWindow> child = openChildWindow();
    ShownBox question, done;
    ModalDriver driver;
    // Three dialogs in a row: the settings, the question answered with Yes, and the box that
    // reports the finished switch.
    driver.then<TFrSec>(confirmWith("EdVeriTabani", newFolder))
        .then<QMessageBox>(record(question, QMessageBox::Yes))
        .then<QMessageBox>(record(done, QMessageBox::Ok));
    runSettingsCommand();

    // The child windows are deleted through the event loop, so their end may come after the
    // command has returned.
    QTRY_VERIFY(child.isNull());
    EXPECT_EQ(done.text, QStringLiteral("Veritabanı değişikliği başarıyla tamamlandı."));
    EXPECT_EQ(done.icon, QMessageBox::Information);
    // The setting, the file on disk and the label must all name the new folder; one of them alone
    // could be right after a switch that was only half done.
    EXPECT_EQ(AppConfig.VeriTabani, newFolder);
    EXPECT_TRUE(QFile::exists(newFolder + MainDbName));
    EXPECT_TRUE(databaseLabel()->text().contains(newFolder + MainDbName));
}

TEST_F(InterimMainWindowTest, AFailedSwitchIsShownInTheErrorBoxAndTheProgramGoesOn) {
    start();
    const QString oldFolder = AppConfig.VeriTabani;
    ShownBox question, error;
    ModalDriver driver;
    // Not even the parent folder `yok` exists, so no database can be opened or created in
    // `yok/yok/`. The Yes is given first, so the failure happens during the switch itself.
    driver.then<TFrSec>(confirmWith("EdVeriTabani", home.path() + QStringLiteral("yok/yok/")))
        .then<QMessageBox>(record(question, QMessageBox::Yes))
        .then<QMessageBox>(record(error, QMessageBox::Ok));
    runSettingsCommand();

    EXPECT_EQ(error.caption, ApplicationTitle());
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_FALSE(error.text.isEmpty());
    EXPECT_TRUE(window->isVisible());
    // After the failure both the setting and the label name the old folder again, so the program
    // goes on with the data it had.
    EXPECT_EQ(AppConfig.VeriTabani, oldFolder);
    EXPECT_TRUE(databaseLabel()->text().contains(oldFolder + MainDbName));
}

TEST_F(InterimMainWindowTest, DatabasesThatCannotBeOpenedAtStartEndTheProgramWithZero) {
    // The bad folder comes from the ini file this time, so the failure happens during the first
    // showing, before there is an older database to go back to.
    home.writeIni(("[SECENEKLER]\nVeriTabani=" + home.path() + "yok/yok/\n").toUtf8());
    ShownBox error;
    ModalDriver driver;
    driver.then<QMessageBox>(record(error, QMessageBox::Ok));
    // start() cannot be used, since it counts an error box as a failure. Ending the application
    // also ends this local loop and passes on its exit code, so exec() returns the program's
    // result.
    QEventLoop loop;
    // A run that never ends is stopped after a minute with 99, which cannot be mistaken for the
    // expected 0.
    QTimer::singleShot(60000, &loop, [&loop] { loop.exit(99); });
    window = new InterimMainWindow;
    window->showMaximized();
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_EQ(error.caption, ApplicationTitle());
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_FALSE(error.text.isEmpty());
    // Nothing is written on the way out.
    EXPECT_FALSE(QString::fromUtf8(home.iniBytes()).contains(QStringLiteral("FIRMA")));
}

TEST_F(InterimMainWindowTest, ARaiseRequestRestoresTheMinimisedWindow) {
    start();
    // Minimising adds to the maximised state from start() without removing it, so bringToFront()
    // has to clear the minimised state alone and leave the window maximised.
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());
    window->bringToFront();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(InterimMainWindowTest, AboutShowsTheSplashUntilItIsClicked) {
    start();
    // FrSplash is a global pointer. It must be null here, so that finding it set afterwards shows
    // that the menu command made the splash.
    ASSERT_EQ(FrSplash, nullptr);
    window->findChild<QAction*>(QStringLiteral("Hakknda1"))->trigger();
    ASSERT_NE(FrSplash, nullptr);
    EXPECT_TRUE(FrSplash->isVisible());
    EXPECT_TRUE(FrSplash->closesOnDeactivate());
    EXPECT_EQ(FrSplash->timer1Interval(), 0);
    QTest::mouseClick(FrSplash, Qt::LeftButton);
    EXPECT_FALSE(FrSplash->isVisible());
    // The click only hides the splash. The test deletes it and clears the global, so that no later
    // test finds an old one.
    delete FrSplash;
    FrSplash = nullptr;
}

} // namespace
