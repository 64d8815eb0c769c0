// The desktop program of a workstation whose data folder is on the server: the
// main window opens the databases there, the TOM definition window shows the
// site's definitions, and a guard report of the day's reads is prepared.
#include "MainWindowGlobals.h"
#include "MainWindowStart.h"
#include "ModalDriver.h"
#include "ServerFixture.h"
#include "ServerProbe.h"
#include "support/EnvironmentScope.h"
#include "ui/definitions/TFrUsbTomTanit.h"
#include "ui/reports/TFrmPrev.h"
#include "ui/reports/TFrmRaporMonitor.h"

#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimeEdit>

namespace {

// The fixture stores a site and three guard reads on the server, then sets up this process as that
// site's workstation. The test body makes the window itself, and TearDown undoes it all in reverse
// order.
class DesktopProgramTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        // A skip in the base SetUp returns from that function only, so without this check the code
        // below would go on to make a site without a running server.
        if (IsSkipped())
            return;
        site = workstation();
        ASSERT_NO_FATAL_FAILURE(createSite(*site));
        // Three reads of the first guard this morning, as a download leaves them.
        const auto main = side();
        for (int minute : {0, 10, 20})
            ASSERT_EQ(main->exec(QStringLiteral("INSERT INTO DE%1 (KALEMNO, ZAMAN, TIP, SICIL) "
                                                "VALUES (1, ?, 1, 1)")
                                     .arg(day.year()),
                                 {QDateTime(day, QTime(6, minute))}),
                      QString());
        // The home folder goes into the environment before the globals and the window are made, so
        // both are made with this workstation's settings in place.
        home = std::make_unique<EnvironmentScope>("VARDELON_HOME", site->home().toUtf8());
        globals = std::make_unique<MainWindowGlobals>();
    }
    void TearDown() override {
        // The window goes before the globals it was opened with, and the environment comes last.
        // After a skipped SetUp the pointer is still null, which delete accepts.
        delete window;
        globals.reset();
        home.reset();
    }

    // Finds a widget of type T by its object name at any depth below `parent`; a missing one is
    // recorded as a failure under that name.
    template <class T> static T* part(QWidget* parent, const char* name) {
        T* found = parent->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // January 1 of the current year. Its year also names the table the reads go into, so a day in
    // 2030 belongs to DE2030.
    const QDate day = QDate(QDate::currentDate().year(), 1, 1);
    std::unique_ptr<Workstation> site;
    std::unique_ptr<EnvironmentScope> home;
    std::unique_ptr<MainWindowGlobals> globals;
    TFrmAna* window = nullptr;
};

TEST_F(DesktopProgramTest, TheWindowsOpenOnTheServerDatabase) {
    ModalDriver boxes; // an error box is reported and closed instead of waiting
    ASSERT_NO_FATAL_FAILURE(startMainWindow(window));
    EXPECT_EQ(FrZData->ZCon().databaseName(), mainDb());
    EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join('\n').toStdString();

    mainMenuItem(window, "TOMTanmlama1")->trigger();
    auto* definitions = window->workspace().window<TFrUsbTomTanit>();
    ASSERT_NE(definitions, nullptr);
    // createSite() defines nine guards and one vehicle, so ten rows are expected.
    EXPECT_EQ(definitions->table()->recordCount(), Guards + 1);

    mainMenuItem(window, "GvenlikGrevlisi1")->trigger();
    QMdiSubWindow* active = window->mdiArea()->activeSubWindow();
    // With no active subwindow, or one holding another widget, `report` is null and the assertion
    // below ends the test.
    auto* report = active ? qobject_cast<TFrmRaporMonitor*>(active->widget()) : nullptr;
    ASSERT_NE(report, nullptr);
    part<QDateEdit>(report, "Tarih1")->setDate(day);
    part<QTimeEdit>(report, "Saat1")->setTime(QTime(0, 0));
    part<QDateEdit>(report, "Tarih2")->setDate(day);
    // The range 00:00 to 23:59 takes in the reads stored at 06:00, 06:10 and 06:20.
    part<QTimeEdit>(report, "Saat2")->setTime(QTime(23, 59));
    part<QPushButton>(report, "BtnHazirla")->click();
    const QList<TFrmPrev*> previews = window->mdiArea()->findChildren<TFrmPrev*>();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_GE(previews.first()->report()->pageCount(), 1);
    if (qEnvironmentVariableIsSet("VARDELON_SERVER_TEST_SHOT"))
        window->grab().save(qEnvironmentVariable("VARDELON_SERVER_TEST_SHOT"));
    // Checked a second time, for boxes that the definition and report steps brought up.
    EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join('\n').toStdString();
}

} // namespace
