// The report window "Rapor Hazırlama" in the main window over a seeded database:
// the "Raporlar" menu, what the window shows for each kind, when "Hazırla" may be
// pressed, the page counter, Escape and a period without year tables; and each
// of the six reports prepared into a preview, paged and saved as PDF through
// "Kaydet".
#include "MainWindowGlobals.h"
#include "MainWindowStart.h"
#include "ModalDriver.h"
#include "core/AppInfo.h"
#include "core/Clock.h"
#include "reporting/ExportFilter.h"
#include "reporting/ReportPreparation.h"
#include "storage/SqlStatement.h"
#include "support/TempHome.h"
#include "ui/components/DatasetGrid.h"
#include "ui/components/MenuTree.h"
#include "ui/components/TreeImages.h"
#include "ui/definitions/TFrmPerSec.h"
#include "ui/reports/ReportPageView.h"
#include "ui/reports/TFrmPrev.h"
#include "ui/reports/TFrmRaporMonitor.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// The menu items of the reports, in the order of their kinds.
const char* const ReportItems[] = {"GvenlikGrevlisi1", "KontrolNoktas1",
                                   "OlayRaporu1",      "TurDenetimli1",
                                   "TurHatalar1",      "KontrolEdilmeyenNoktalar1"};

// The seeded nights start on these days and setPeriod() asks for the same span. The last 02:00
// slot, started from 14 June, is read on 15 June and so falls after a period that ends on 14 June
// at 23:59.
const QDate June1(2014, 6, 1);
const QDate June14(2014, 6, 14);

// QIcon has no comparison of its own, so icons are compared by their pixels at 16 by 16.
QImage picture(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

// The main window on 15 June 2014 at noon (its report period runs from 14 June
// noon to 16 June noon), over a database with guards 5 and 6, the points Kapı,
// Depo and Bahçe, the event Yangın, probes 7 and 8 and the tour "Gece" at 22:00
// and 02:00.
class ReportWindowTest : public ::testing::Test {
protected:
    // The clock is fixed before the main window starts, so whatever reads the time from then on
    // sees 15 June noon. If the start fails fatally, SetUp ends here, the test body is skipped and
    // TearDown still runs with a null window.
    void SetUp() override {
        setAppClock(&clock);
        ASSERT_NO_FATAL_FAILURE(startMainWindow(window));
        // The "SecRp" check box writes this global flag, so each test begins with it off, whatever
        // an earlier one left.
        AppConfig.SecilenlerRapor = false;
        // Probe 8 is inserted before probe 7 on purpose of order: the list test expects 7 first,
        // which insertion order alone would not give. Tour 1 visits the points 11, 12 and 13 and
        // starts twice a night.
        exec({
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 5, 'Ayşe Işık')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 6, 'Mehmet Öz')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 11, 'Kapı')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 12, 'Depo')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 13, 'Bahçe')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (3, 21, 'Yangın')",
            "INSERT INTO VARDELON (SNO, AD) VALUES (8, 'Kat 2')",
            "INSERT INTO VARDELON (SNO, AD) VALUES (7, 'Kat 1')",
            "INSERT INTO TUR (TURNO, AD, TBASMIN, TBASMAX, TSUREMIN, TSUREMAX, SIRALI) "
            "VALUES (1, 'Gece', '00:10', '00:10', '00:10', '00:30', 'F')",
            "INSERT INTO TUR1 VALUES (1, 1, 11, NULL, NULL)",
            "INSERT INTO TUR1 VALUES (1, 2, 12, NULL, NULL)",
            "INSERT INTO TUR1 VALUES (1, 3, 13, NULL, NULL)",
            "INSERT INTO TUR2 (TURNO, SAAT) VALUES (1, '22:00')",
            "INSERT INTO TUR2 (TURNO, SAAT) VALUES (1, '02:00')",
        });
    }
    // The window goes first, while the clock it may read is still in place; the clock is then
    // detached because it is a member that dies with the fixture. The last two checks fail a test
    // whose scripted dialog never appeared or that raised one nobody scripted.
    void TearDown() override {
        delete window;
        setAppClock(nullptr);
        EXPECT_EQ(boxes.stepsLeft(), 0);
        EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join('\n').toStdString();
    }

    static void exec(std::initializer_list<const char*> statements) {
        for (const char* statement : statements)
            SqlStatement::run(FrZData->ZCon(), QString::fromUtf8(statement), {},
                              QStringLiteral("Test verisi yazılamadı: "));
        // One commit covers the whole list of statements.
        FrZData->commitMain();
    }

    // Two weeks of nights on probe 7, 1 to 14 June: Ayşe walks the 22:00 slot
    // with an event on the way, Mehmet the 02:00 slot with two events and
    // leaves Depo out every other night; a metal contact on every third night.
    static void seedNights() {
        // Prepared once and run again for each read; the five marks take the probe, the time, the
        // record number, the number read and its type.
        QSqlQuery insert = SqlStatement::prepare(
            FrZData->ZCon(), QStringLiteral("INSERT INTO DE2014 VALUES (?, ?, ?, ?, ?, 0)"),
            QStringLiteral("Test verisi yazılamadı: "));
        // A read `minute` minutes after its slot starts, made on the nights whose day
        // of the month divides by `every`.
        struct Read {
            int minute;
            // A SICIL from TANIMLAR: a guard, a point or an event, and 0 for the metal contact.
            int sicil;
            // 1, 2 and 3 match TIP in TANIMLAR for guard, point and event; 32 marks the metal
            // contact.
            int tip;
            int every;
        };
        // On 3 June this gives Ayşe at 22:02, Kapı at 22:05, Yangın at 22:08, Depo at 22:10, Bahçe
        // at 22:15 and the metal contact at 22:17. On 4 June the contact is missing, as 4 does not
        // divide by 3.
        const QList<Read> evening = {{2, 5, 1, 1},   {5, 11, 2, 1},  {8, 21, 3, 1},
                                     {10, 12, 2, 1}, {15, 13, 2, 1}, {17, 0, 32, 3}};
        const QList<Read> night = {{2, 6, 1, 1},  {4, 21, 3, 1},  {5, 11, 2, 1},
                                   {7, 21, 3, 1}, {10, 12, 2, 2}, {15, 13, 2, 1}};
        // Raised only when a read is really inserted, so the record numbers run from 1 without
        // gaps. Over the 14 nights the evening walk gives 5 * 14 + 4 = 74 records and the night
        // walk 5 * 14 + 7 = 77, so the last number is 151.
        int record = 0;
        for (QDate day = June1; day <= June14; day = day.addDays(1)) {
            // The 02:00 slot lies on the next calendar day but still belongs to the night of
            // `day`. For 2 June, Depo is read at 02:10 on 3 June, because `every` is tested
            // against 2 and not against the date of the read.
            const std::pair<QDateTime, QList<Read>> starts[] = {
                {QDateTime(day, QTime(22, 0)), evening},
                {QDateTime(day.addDays(1), QTime(2, 0)), night}};
            for (const auto& [start, reads] : starts)
                for (const Read& read : reads)
                    if (day.day() % read.every == 0)
                        SqlStatement::execute(
                            insert,
                            {7, start.addSecs(read.minute * 60), ++record, read.sicil, read.tip},
                            QStringLiteral("Test verisi yazılamadı: "));
        }
        FrZData->commitMain();
    }

    // A new report window from the menu item of `kind`.
    TFrmRaporMonitor* openReport(int kind) {
        // Triggering the item opens the window and makes it the active one before returning. When
        // something else is active the cast gives null, which callers check.
        mainMenuItem(window, ReportItems[kind])->trigger();
        QMdiSubWindow* active = window->mdiArea()->activeSubWindow();
        return active ? qobject_cast<TFrmRaporMonitor*>(active->widget()) : nullptr;
    }
    // A new report window of `kind` on the seeded fortnight, the tour chosen
    // where the kind needs one.
    QPointer<TFrmRaporMonitor> openOnNights(int kind) {
        // A QPointer, because a report window is destroyed after its preparation succeeds, and the
        // tests need to see that it has gone.
        QPointer<TFrmRaporMonitor> report = openReport(kind);
        if (!report)
            return report;
        setPeriod(report, June1, June14);
        // Without a tour "Hazırla" stays disabled for these kinds, and a click on it would do
        // nothing.
        if (ReportPreparation::isTourReport(ReportKind(kind)))
            choose(part<QComboBox>(report, "TurBox"), 1);
        return report;
    }
    template <class T> static T* part(QWidget* report, const char* name) {
        // The search goes by object name and type through all descendants. A miss is recorded with
        // EXPECT, since the fatal ASSERT macros cannot be used in a function that returns a value.
        T* found = report->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QPushButton* hazirla(QWidget* report) { return part<QPushButton>(report, "BtnHazirla"); }
    // Chooses item `index` of a list with the keyboard, as the operator does.
    static void choose(QComboBox* list, int index) {
        // Each key press moves one entry, so the entries in between are selected on the way: going
        // from 0 to 3 passes 1 and 2, with their change signals. The index must exist in the list,
        // or the loop would never end.
        list->setFocus();
        while (list->currentIndex() < index)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > index)
            QTest::keyClick(list, Qt::Key_Up);
    }
    // Covers whole days, from 00:00 of the first to 23:59 of the last. The time fields are set
    // even for the tour kinds, which hide them.
    static void setPeriod(QWidget* report, QDate from, QDate to) {
        part<QDateEdit>(report, "Tarih1")->setDate(from);
        part<QTimeEdit>(report, "Saat1")->setTime(QTime(0, 0));
        part<QDateEdit>(report, "Tarih2")->setDate(to);
        part<QTimeEdit>(report, "Saat2")->setTime(QTime(23, 59));
    }
    // The nine inputs that are disabled while a report is prepared.
    static QList<bool> inputsEnabled(QWidget* report) {
        QList<bool> enabled;
        // The order of the names is the order of the result. isEnabled() does not depend on
        // visibility, so the tour list counts as enabled even for the kinds that hide it, and one
        // expected list of nine serves every kind.
        for (const char* name : {"BtnHazirla", "RaporBox", "PanHepsi", "Tarih1", "Tarih2", "Saat1",
                                 "Saat2", "VardelonBox", "TurBox"})
            enabled << part<QWidget>(report, name)->isEnabled();
        return enabled;
    }
    // The search is recursive because each preview sits inside its own subwindow.
    QList<TFrmPrev*> previews() const { return window->mdiArea()->findChildren<TFrmPrev*>(); }
    template <class T> T* mainPart(const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Members are destroyed in reverse order, so the home folder outlives the globals and
    // everything declared after it.
    TempHome home;
    MainWindowGlobals globals;
    FixedClock clock{QDateTime(QDate(2014, 6, 15), QTime(12, 0))};
    // Filled in by startMainWindow() and deleted in TearDown, before the members are destroyed.
    TFrmAna* window = nullptr;
    // Holds the scripted answers to modal dialogs. A step must be queued before the click that
    // opens its dialog, because that click returns only once the dialog has closed.
    ModalDriver boxes;
};

// Nine entries, one for each name in inputsEnabled(); the two have to change together.
const QList<bool> AllEnabled(9, true);

} // namespace

// Goes through the six menu items, clicks each one twice and then runs one of them from the tree.
// An item's position in ReportItems, its "tag" property and the kind of the window it opens must
// all be the same number.
TEST_F(ReportWindowTest, EachReportItemOpensANewWindowOnItsKind) {
    struct Item {
        const char* text;
        int image;
    };
    const Item items[] = {{"Güvenlik Görevlisi", 40}, {"Kontrol Noktası", 41},
                          {"Olay Raporu", 42},        {"Tur Denetimli", 43},
                          {"Tur Hataları", 51},       {"Kontrol Edilmeyen Noktalar", 53}};
    QList<TFrmRaporMonitor*> opened;
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        QAction* item = mainMenuItem(window, ReportItems[kind]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), QString::fromUtf8(items[kind].text));
        EXPECT_EQ(item->property("tag").toInt(), kind);
        EXPECT_EQ(item->property("imageIndex").toInt(), items[kind].image);
        for (int click = 0; click < 2; ++click) {
            TFrmRaporMonitor* report = openReport(kind);
            ASSERT_NE(report, nullptr);
            EXPECT_FALSE(opened.contains(report)) << "every click makes a window of its own";
            opened << report;
            EXPECT_EQ(int(report->kind()), kind);
            EXPECT_EQ(report->windowTitle(), QStringLiteral("Rapor Hazırlama"));
            // The report icons follow one another in the tree images from 27 on, so kind 3 has
            // image 30. This is a different picture from the item's own "imageIndex".
            EXPECT_EQ(picture(report->windowIcon()), picture(TreeImages::icon(kind + 27)));
        }
    }
    // The list has its own captions, which are not those of the menu: entry 2 is "Olay" here and
    // "Olay Raporu" there. They are compared in order because the index in the list is the kind.
    auto* list = part<QComboBox>(opened.first(), "RaporBox");
    QStringList names;
    for (int index = 0; index < list->count(); ++index)
        names << list->itemText(index);
    EXPECT_EQ(names, (QStringList{"Güvenlik Grevlisi", "Kontrol Noktası", "Olay", "Tur Denetimli",
                                  "Tur Hataları", "Kontrol Edilmeyen Noktalar"}));
    // Six items clicked twice give 12 windows, all still open.
    EXPECT_EQ(window->mdiArea()->findChildren<TFrmRaporMonitor*>().size(), 12);

    // The tree node runs the item as the menu does.
    auto* tree = mainPart<MenuTree>("Tree");
    QTreeWidgetItem* node = tree->itemOf(mainMenuItem(window, "KontrolNoktas1"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent()->text(0), QStringLiteral("Raporlar"));
    tree->setCurrentItem(node);
    tree->runSelectedCommand();
    auto* fromTree =
        qobject_cast<TFrmRaporMonitor*>(window->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(fromTree, nullptr);
    EXPECT_FALSE(opened.contains(fromTree));
    // "KontrolNoktas1" is entry 1 of ReportItems, which is ReportKind::Checkpoint.
    EXPECT_EQ(fromTree->kind(), ReportKind::Checkpoint);
}

TEST_F(ReportWindowTest, TheWindowOpensOnTheLastPeriodWithTheProbesAndTours) {
    TFrmRaporMonitor* report = openReport(0);
    ASSERT_NE(report, nullptr);
    // The period is the fixed clock's 15 June 12:00 less one day and plus one day.
    EXPECT_EQ(part<QDateEdit>(report, "Tarih1")->date(), QDate(2014, 6, 14));
    EXPECT_EQ(part<QTimeEdit>(report, "Saat1")->time(), QTime(12, 0));
    EXPECT_EQ(part<QDateEdit>(report, "Tarih2")->date(), QDate(2014, 6, 16));
    EXPECT_EQ(part<QTimeEdit>(report, "Saat2")->time(), QTime(12, 0));
    struct Listed {
        const char* name;
        QStringList texts;
        QList<int> numbers;
    };
    // Each entry carries its number as item data, and the leading entry, which names no probe or
    // tour, carries 0. Probes are listed by number and not in the order they were inserted.
    const Listed lists[] = {{"VardelonBox", {"Hepsi...", "7 ; Kat 1", "8 ; Kat 2"}, {0, 7, 8}},
                            {"TurBox", {"Seçiniz...", "1 ; Gece"}, {0, 1}}};
    for (const Listed& listed : lists) {
        auto* list = part<QComboBox>(report, listed.name);
        QStringList texts;
        QList<int> numbers;
        for (int index = 0; index < list->count(); ++index) {
            texts << list->itemText(index);
            numbers << list->itemData(index).toInt();
        }
        EXPECT_EQ(texts, listed.texts) << listed.name;
        EXPECT_EQ(numbers, listed.numbers) << listed.name;
        EXPECT_EQ(list->currentIndex(), 0) << listed.name;
    }

    // The probe and the period chosen reach the preparation, and the next
    // window opens on that period.
    choose(part<QComboBox>(report, "VardelonBox"), 2);
    setPeriod(report, June1, June14);
    const ReportChoices chosen = report->choices();
    EXPECT_EQ(chosen.probe, 8);
    EXPECT_EQ(chosen.probeText, QStringLiteral("8 ; Kat 2"));
    EXPECT_EQ(chosen.start, QDateTime(June1, QTime(0, 0)));
    EXPECT_EQ(chosen.end, QDateTime(June14, QTime(23, 59)));
    // "SecRp" is off, so the choices carry no list at all, which is not the same as an empty list.
    EXPECT_FALSE(chosen.selected.has_value());
    hazirla(report)->click();
    // The next window is of another kind, which shows that the period is remembered across kinds.
    TFrmRaporMonitor* next = openReport(1);
    EXPECT_EQ(part<QDateEdit>(next, "Tarih1")->date(), June1);
    EXPECT_EQ(part<QTimeEdit>(next, "Saat2")->time(), QTime(23, 59));
}

TEST_F(ReportWindowTest, EachKindShowsItsFields) {
    struct Shown {
        bool times;
        bool tour;
        bool selection;
    };
    // Indexed by kind. The first three have times and no tour, the last three a tour and no times,
    // and the event report, kind 2, is the only one without a selection.
    const Shown kinds[] = {{true, false, true}, {true, false, true}, {true, false, false},
                           {false, true, true}, {false, true, true}, {false, true, true}};
    TFrmRaporMonitor* report = openReport(0);
    ASSERT_NE(report, nullptr);
    auto* list = part<QComboBox>(report, "RaporBox");
    // Switched within one window, forth and back, so every kind follows another.
    for (int kind : {3, 2, 0, 4, 1, 5, 2, 3, 0}) {
        SCOPED_TRACE(kind);
        choose(list, kind);
        const Shown& shown = kinds[kind];
        // isVisible() is true only when all parents are shown too, so these checks also need the
        // report window itself to be on screen.
        EXPECT_EQ(part<QWidget>(report, "Saat1")->isVisible(), shown.times);
        EXPECT_EQ(part<QWidget>(report, "Saat2")->isVisible(), shown.times);
        EXPECT_EQ(part<QWidget>(report, "PnTur")->isVisible(), shown.tour);
        EXPECT_EQ(part<QWidget>(report, "PnPerSec")->isVisible(), shown.selection);
        for (const char* always : {"PnTarih", "PnBas", "PnBit", "Tarih1", "Tarih2", "PnSen"})
            EXPECT_TRUE(part<QWidget>(report, always)->isVisible()) << always;
        EXPECT_EQ(picture(report->windowIcon()), picture(TreeImages::icon(kind + 27)));
    }
}

TEST_F(ReportWindowTest, ATourReportNeedsAChosenTour) {
    TFrmRaporMonitor* report = openReport(3);
    ASSERT_NE(report, nullptr);
    auto* tours = part<QComboBox>(report, "TurBox");
    EXPECT_EQ(tours->currentText(), QStringLiteral("Seçiniz..."));
    EXPECT_FALSE(hazirla(report)->isEnabled());
    choose(tours, 1);
    EXPECT_TRUE(hazirla(report)->isEnabled());
    EXPECT_EQ(report->choices().tour, 1);
    EXPECT_EQ(report->choices().tourText, QStringLiteral("1 ; Gece"));
    // Going back to the first entry must take the button away again; it follows the current entry
    // and not the fact that a tour was once chosen.
    choose(tours, 0);
    EXPECT_FALSE(hazirla(report)->isEnabled());
    // The guard reports have no tour list to choose from.
    choose(part<QComboBox>(report, "RaporBox"), 0);
    EXPECT_TRUE(hazirla(report)->isEnabled());
}

TEST_F(ReportWindowTest, SelectedOnlyNeedsAPickOfTheKindExceptForEvents) {
    TFrmRaporMonitor* report = openReport(0);
    ASSERT_NE(report, nullptr);
    auto* onlySelected = part<QCheckBox>(report, "SecRp");
    auto* pick = part<QPushButton>(report, "BitBtn3");
    EXPECT_FALSE(onlySelected->isChecked());
    EXPECT_FALSE(pick->isEnabled());
    EXPECT_TRUE(hazirla(report)->isEnabled());

    QTest::mouseClick(onlySelected, Qt::LeftButton);
    EXPECT_TRUE(onlySelected->isChecked());
    EXPECT_TRUE(AppConfig.SecilenlerRapor) << "kept for the next window";
    // The button that opens the selection window is usable only while the box is checked.
    EXPECT_TRUE(pick->isEnabled());
    EXPECT_FALSE(hazirla(report)->isEnabled()) << "nothing is selected";

    // The event report ignores the selection: nothing on screen would explain
    // a disabled "Hazırla".
    auto* kinds = part<QComboBox>(report, "RaporBox");
    choose(kinds, 2);
    EXPECT_FALSE(part<QWidget>(report, "PnPerSec")->isVisible());
    EXPECT_TRUE(hazirla(report)->isEnabled());
    EXPECT_FALSE(report->choices().selected.has_value());
    // Returning to the guard report brings the rule back: the box is still checked and still no
    // guard is picked.
    choose(kinds, 0);
    EXPECT_TRUE(part<QWidget>(report, "PnPerSec")->isVisible());
    EXPECT_FALSE(hazirla(report)->isEnabled());

    // Mehmet picked in the selection window, which offers the guards only.
    QStringList offered;
    // Queued before pick->click(), which blocks in the selection window until this handler has
    // pressed its OK button.
    boxes.then<TFrmPerSec>([&](TFrmPerSec* selection) {
        DatasetGrid* grid = selection->leftGrid();
        for (int row = 0; row < selection->PerQuery()->recordCount(); ++row)
            offered << selection->PerQuery()->value(row, QStringLiteral("AD")).toString();
        // indexOf() gives -1 when the name is not offered. qMax then falls back to row 0 so the
        // click still has a valid cell, and the comparison of `offered` below reports the failure.
        const int mehmet = int(offered.indexOf(QStringLiteral("Mehmet Öz")));
        const int name = grid->dataset()->fieldIndex(QStringLiteral("AD"));
        // visualRect() is in viewport coordinates, so the click has to go to the viewport and not
        // to the grid.
        const QRect cell = grid->visualRect(grid->model()->index(qMax(0, mehmet), name));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // Taking the row moves it into the selection; OK then closes the window with it.
        selection->takeButton()->click();
        selection->okButton()->click();
    });
    pick->click();
    EXPECT_EQ(offered, (QStringList{"Ayşe Işık", "Mehmet Öz"}));
    EXPECT_TRUE(hazirla(report)->isEnabled());
    // 6 is Mehmet's SICIL: the choices carry the numbers and not the rows.
    EXPECT_EQ(report->choices().selected, QList<int>{6});

    // The checkpoint report looks for picked checkpoints, of which there are none.
    choose(kinds, 1);
    EXPECT_FALSE(hazirla(report)->isEnabled());
    choose(kinds, 4);
    EXPECT_FALSE(hazirla(report)->isEnabled()) << "a tour is still to be chosen";
    choose(part<QComboBox>(report, "TurBox"), 1);
    // The guard picked earlier also satisfies kind 4, while kind 1 stayed disabled with the same
    // pick.
    EXPECT_TRUE(hazirla(report)->isEnabled());

    // A new window starts with "Seçilenler Raporlansın" as the last one left it.
    TFrmRaporMonitor* next = openReport(0);
    EXPECT_TRUE(part<QCheckBox>(next, "SecRp")->isChecked());
    // Ready without a new pick, so the selection is shared between windows and not kept in the one
    // where it was made.
    EXPECT_TRUE(hazirla(next)->isEnabled());
    QTest::mouseClick(part<QCheckBox>(next, "SecRp"), Qt::LeftButton);
    EXPECT_FALSE(AppConfig.SecilenlerRapor);
    EXPECT_FALSE(part<QPushButton>(next, "BitBtn3")->isEnabled());
}

TEST_F(ReportWindowTest, ThePageCounterFollowsThePreparationAndThePreviewReplacesTheWindow) {
    seedNights();
    QPointer<TFrmRaporMonitor> report = openOnNights(0);
    ASSERT_NE(report, nullptr);
    // What the window shows whenever the preparation lets events run.
    QStringList counted;
    QStringList states;
    QTimer watch;
    // With an interval of 0 the timer fires each time events are processed, so it samples the
    // window from inside the click() below.
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The window can be destroyed while the timer is still running.
        if (!report)
            return;
        const QString count = part<QLabel>(report, "Drm2")->text();
        // Only changes are recorded, so a page seen on several ticks counts once, and the empty
        // label before the first page is left out.
        if (!count.isEmpty() && (counted.isEmpty() || counted.last() != count))
            counted << count;
        const QString state = part<QLabel>(report, "Drm")->text();
        if (states.isEmpty() || states.last() != state)
            states << state;
        // Holds on every tick because the timer runs only around the click: it starts just before
        // the preparation and stops just after.
        EXPECT_EQ(inputsEnabled(report), QList<bool>(9, false));
    });
    watch.start();
    hazirla(report)->click();
    watch.stop();
    ASSERT_EQ(previews().size(), 1);
    const int pages = previews().first()->report()->pageCount();
    // With a single page the counter would have nothing to count on to.
    ASSERT_GE(pages, 2);
    QStringList expected;
    for (int page = 1; page <= pages; ++page)
        expected << QStringLiteral("Sayfa %1").arg(page);
    // For 3 pages this expects "Sayfa 1", "Sayfa 2", "Sayfa 3". It needs the preparation to let
    // events run at least once for every page; a skipped page would break the equality.
    EXPECT_EQ(counted, expected);
    EXPECT_EQ(states, QStringList{QStringLiteral("Hazırlanıyor... (ESC İptal)")});
    EXPECT_TRUE(waitUntil([&] { return report.isNull(); })) << "the report window closes";
    // Override cursors are stacked, so null means every one that was set has been restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportWindowTest, EscapeCancelsThePreparationAndTheWindowStaysWithItsChoices) {
    seedNights();
    QPointer<TFrmRaporMonitor> report = openOnNights(3);
    ASSERT_NE(report, nullptr);
    // Entry 1 is probe 7, the one all seeded reads belong to, so the second preparation below
    // still has data.
    choose(part<QComboBox>(report, "VardelonBox"), 1);
    const ReportChoices before = report->choices();

    // Escape as the operator presses it, wherever the focus is, once the first
    // page is counted.
    bool pressed = false;
    // Queued before the click, because click() returns only when the preparation has ended. The
    // timer fires the first time the preparation processes events.
    QTimer::singleShot(0, [&] {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == report || report->isAncestorOf(focus)))
            << "the key reaches the report window";
        QTest::keyClick(focus ? focus : report.data(), Qt::Key_Escape);
        pressed = true;
    });
    hazirla(report)->click();
    EXPECT_TRUE(pressed);
    ASSERT_FALSE(report.isNull());
    // Gives a posted close or deletion time to take effect; checked at once, a window about to
    // vanish would still look alive.
    runEvents(50);
    ASSERT_FALSE(report.isNull()) << "the window stays";
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_EQ(inputsEnabled(report), AllEnabled);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const ReportChoices after = report->choices();
    EXPECT_EQ(after.kind, before.kind);
    EXPECT_EQ(after.start, before.start);
    EXPECT_EQ(after.end, before.end);
    EXPECT_EQ(after.probe, 7);
    EXPECT_EQ(after.tour, 1);

    // Usable again: the same choices prepare the report.
    hazirla(report)->click();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first()->windowTitle(),
              QStringLiteral("Tur Denetimli Güvenlik Görevlisi Raporu"));
}

// Closing the window while it prepares cancels the preparation; the window
// closes once it has returned, and no preview opens.
TEST_F(ReportWindowTest, ClosingWhilePreparingCancelsAndThenCloses) {
    seedNights();
    QPointer<TFrmRaporMonitor> report = openOnNights(0);
    ASSERT_NE(report, nullptr);
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        // The parent is the QMdiSubWindow, which is what the operator closes.
        report->parentWidget()->close();
        // Read straight after close(): the window must still exist and still be preparing, or the
        // running preparation would return into a destroyed object.
        stillOpen = !report.isNull() && report->isPreparing();
    });
    hazirla(report)->click();
    EXPECT_TRUE(stillOpen) << "the close waits for the preparation";
    EXPECT_TRUE(waitUntil([&] { return report.isNull(); }));
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportWindowTest, APeriodWithoutYearTablesIsToldAndTheWindowStaysReady) {
    // One guard report and one tour report, so both sorts go through the same message.
    for (int kind : {0, 5}) {
        SCOPED_TRACE(kind);
        QPointer<TFrmRaporMonitor> report = openReport(kind);
        ASSERT_NE(report, nullptr);
        setPeriod(report, QDate(2010, 3, 1), QDate(2010, 3, 2));
        // Kind 5 needs a tour before "Hazırla" is enabled. For kind 0 the list is hidden and the
        // choice has no effect on the button.
        choose(part<QComboBox>(report, "TurBox"), 1);
        QString text;
        QString caption;
        boxes.then<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            caption = box->windowTitle();
            box->accept();
        });
        hazirla(report)->click();
        EXPECT_EQ(text, QStringLiteral("Girilen tarihlere ait devriye dosyası bulunamadı."));
        EXPECT_EQ(caption, QStringLiteral("Dosya Arama"));
        // Lets a pending close happen before the window is checked for being still there.
        runEvents(50);
        ASSERT_FALSE(report.isNull());
        EXPECT_TRUE(previews().isEmpty());
        EXPECT_EQ(inputsEnabled(report), AllEnabled);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(part<QDateEdit>(report, "Tarih1")->date(), QDate(2010, 3, 1));
    }
}

// Each menu item prepares its report from the seeded nights into a preview,
// which is paged with the report toolbar and saved as PDF with "Kaydet".
TEST_F(ReportWindowTest, EverySixReportsArePreviewedPagedAndSavedAsPdf) {
    seedNights();
    // Removed with the saved files when the test ends.
    QTemporaryDir folder;
    const char* const titles[] = {"Güvenlik Görevlisi Raporu",
                                  "Kontrol Noktası Raporu",
                                  "Olay Raporu",
                                  "Tur Denetimli Güvenlik Görevlisi Raporu",
                                  "Tur Hataları Raporu",
                                  "Kontrol Edilmeyen Noktalar Raporu"};
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        QPointer<TFrmRaporMonitor> report = openOnNights(kind);
        ASSERT_NE(report, nullptr);
        hazirla(report)->click();
        auto* preview = qobject_cast<TFrmPrev*>(window->mdiArea()->activeSubWindow()->widget());
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(waitUntil([&] { return report.isNull(); }));
        EXPECT_EQ(preview->windowTitle(), QString::fromUtf8(titles[kind]));
        EXPECT_EQ(preview->property("tag").toInt(), kind + 27);
        EXPECT_EQ(picture(preview->windowIcon()), picture(TreeImages::icon(kind + 27)));
        const int pages = preview->report()->pageCount();
        ASSERT_GE(pages, 2) << "enough nights to page through";
        // The toolbar buttons are enabled through the event loop, after the preview has become
        // active, so they must be waited for before a click can have an effect.
        ASSERT_TRUE(waitUntil([&] { return mainPart<QToolButton>("SpSonTo")->isEnabled(); }));
        auto* page = mainPart<QLineEdit>("Sayfa");
        EXPECT_EQ(page->text(), QStringLiteral("1"));
        mainPart<QToolButton>("SpSonrakiTo")->click();
        EXPECT_EQ(preview->preview()->pageNumber(), 2);
        EXPECT_EQ(page->text(), QStringLiteral("2"));
        mainPart<QToolButton>("SpSonTo")->click();
        EXPECT_EQ(preview->preview()->pageNumber(), pages);
        EXPECT_EQ(page->text(), QString::number(pages));

        const QString path = folder.filePath(QStringLiteral("rapor%1.pdf").arg(kind));
        // Takes the place of showing the dialog: it fills in the file dialog and returns true as
        // if it had been accepted. A dialog of another type makes the reference cast throw.
        window->setDialogRunner([&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            const QStringList filters = files.nameFilters();
            // The name is given without an extension, while `path` ends in ".pdf", so the test
            // also proves that the chosen filter supplies the ending.
            files.selectFile(folder.filePath(QStringLiteral("rapor%1").arg(kind)));
            for (const QString& filter : filters)
                if (filter.contains(QStringLiteral(".pdf"), Qt::CaseInsensitive))
                    files.selectNameFilter(filter);
            return true;
        });
        mainPart<QToolButton>("SpKaydetTo")->click();
        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
        // The saved file is read back independently: it must have as many pages as the preview,
        // and the report's title on its first page.
        EXPECT_EQ(pdf.pageCount(), pages);
        EXPECT_TRUE(pdf.getAllText(0).text().contains(QString::fromUtf8(titles[kind])));
        // Closed so that the previews do not pile up from one kind to the next.
        preview->parentWidget()->close();
    }
}

// A report window that becomes active leaves no preview, dataset or search of
// another window active, so the report toolbar goes.
TEST_F(ReportWindowTest, AnActiveReportWindowLeavesNothingOfOtherWindowsActive) {
    TFrmRaporMonitor* report = openReport(0);
    ASSERT_NE(report, nullptr);
    // No nights are seeded here: a period whose year has a table but no reads still opens a
    // preview.
    hazirla(report)->click();
    ASSERT_EQ(previews().size(), 1);
    Workspace& workspace = window->workspace();
    EXPECT_NE(workspace.ActivePreview(), nullptr);
    Dataset rows(Dataset::Kind::Table);
    // The source now points at a local object. Opening the next report window clears it, as
    // checked below, so nothing refers to `rows` when the test returns.
    workspace.ActiveDataSource()->setDataset(&rows);
    workspace.setSearchHandler(previews().first(), [](QObject*) {});

    TFrmRaporMonitor* next = openReport(1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(workspace.ActivePreview(), nullptr);
    EXPECT_EQ(workspace.ActiveReport(), nullptr);
    EXPECT_EQ(workspace.ActiveDataSource()->dataset(), nullptr);
    EXPECT_FALSE(workspace.SearchHandler());
    // The toolbar is hidden through the event loop, so it may still be visible right after the
    // window opens.
    EXPECT_TRUE(waitUntil([&] { return !mainPart<QToolBar>("ToolBarRapor")->isVisible(); }));

    // Back and forth between the preview and the report window.
    window->mdiArea()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(previews().first()->parentWidget()));
    EXPECT_NE(workspace.ActivePreview(), nullptr);
    window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(next->parentWidget()));
    EXPECT_EQ(workspace.ActivePreview(), nullptr);
}

// The database refuses the tour's points: the error is shown as every error
// is, and the window is ready again.
TEST_F(ReportWindowTest, ADatabaseErrorIsShownAndTheWindowStaysReady) {
    seedNights();
    QPointer<TFrmRaporMonitor> report = openOnNights(5);
    ASSERT_NE(report, nullptr);
    // Dropped only after the window is open and the tour chosen, so that the error arises in the
    // preparation and not while the lists are filled.
    exec({"DROP TABLE TUR1"});
    QString text;
    QString caption;
    boxes.then<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        caption = box->windowTitle();
        // Checked inside the box: the inputs and the cursor must be restored before the error is
        // shown, or the operator would face a message over a locked window with a busy cursor.
        EXPECT_EQ(inputsEnabled(report), AllEnabled) << "ready before the box";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        box->accept();
    });
    hazirla(report)->click();
    EXPECT_TRUE(text.contains(QStringLiteral("TUR1"))) << text.toStdString();
    // A database error carries the application's title, unlike the missing year tables, whose box
    // is titled "Dosya Arama".
    EXPECT_EQ(caption, ApplicationTitle());
    runEvents(50);
    ASSERT_FALSE(report.isNull());
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_EQ(inputsEnabled(report), AllEnabled);
}
