// The window "Tur Uyum Özeti" in the main window over the week of New Year 2026:
// the menu item, the chart and tables it draws, the report of a day opened from
// a click on its bar, the chart's files, and the mistakes and cancels after
// which the window stays usable.
#include "MainWindowGlobals.h"
#include "MainWindowStart.h"
#include "ModalDriver.h"
#include "core/AppInfo.h"
#include "core/Clock.h"
#include "core/DayCount.h"
#include "storage/SqlStatement.h"
#include "support/ComplianceWeek.h"
#include "support/TempHome.h"
#include "ui/charts/ComplianceChart.h"
#include "ui/charts/ComplianceChartView.h"
#include "ui/components/MenuTree.h"
#include "ui/components/TreeImages.h"
#include "ui/reports/TFrmPrev.h"
#include "ui/reports/TFrmRaporMonitor.h"
#include "ui/reports/TFrmTurUyum.h"

#include <gtest/gtest.h>

#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <variant>

namespace {

const QDate FirstDay = ComplianceWeek::firstDay();
const QDate LastDay = ComplianceWeek::lastDay();

// The bars of the week for tours 1 and 2 together, counted by hand from the
// seeded reads: normal, early, late, outside the plan, missed.
const QList<QList<qreal>> WeekBars = {
    {3, 0, 0, 0, 0}, // both tours clean
    {0, 0, 1, 0, 2}, // a late start, two missed slots
    {1, 1, 1, 0, 0}, // out of order but on time, an early and a late start
    {3, 0, 0, 1, 0}, // New Year: a patrol outside the plan between clean ones
    {3, 0, 0, 0, 0}, // ended early and late, a point left out: the starts are normal
    {2, 0, 1, 1, 0}, // tour 2 starts outside the plan, then late
    {0, 0, 0, 0, 3}, // nobody walks
};

// Every text of a prepared report's pages, in painting order.
QStringList pageTexts(const ReportDocument& report) {
    QStringList texts;
    for (const PreparedPage& page : report.pages().pages)
        for (const Primitive& primitive : page.primitives)
            if (const auto* text = std::get_if<TextRun>(&primitive))
                texts << text->text;
    return texts;
}

// The main window on 4 January 2026 at noon over the seeded week.
class ComplianceWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setAppClock(&clock);
        ASSERT_NO_FATAL_FAILURE(startMainWindow(window));
        ComplianceWeek::seed(*FrZData);
    }
    void TearDown() override {
        delete window;
        setAppClock(nullptr);
        EXPECT_EQ(boxes.stepsLeft(), 0);
        EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join('\n').toStdString();
    }

    TFrmTurUyum* openCompliance() {
        mainMenuItem(window, "TurUyumOzeti1")->trigger();
        QMdiSubWindow* active = window->mdiArea()->activeSubWindow();
        return active ? qobject_cast<TFrmTurUyum*>(active->widget()) : nullptr;
    }
    template <class T> static T* part(QWidget* parent, const char* name) {
        T* found = parent->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Ticks the tours `numbers` with the keyboard, as the operator does.
    static void tick(QWidget* compliance, std::initializer_list<int> numbers) {
        auto* tours = part<QListWidget>(compliance, "TurListesi");
        tours->setFocus();
        for (int number : numbers) {
            tours->setCurrentRow(number - 1);
            QTest::keyClick(tours, Qt::Key_Space);
        }
    }
    // Chooses item `index` of the probe list with the keyboard.
    static void chooseProbe(QWidget* compliance, int index) {
        auto* list = part<QComboBox>(compliance, "VardelonBox");
        list->setFocus();
        while (list->currentIndex() < index)
            QTest::keyClick(list, Qt::Key_Down);
    }
    static void setPeriod(QWidget* compliance, QDate from, QDate to) {
        part<QDateEdit>(compliance, "Tarih1")->setDate(from);
        part<QDateEdit>(compliance, "Tarih2")->setDate(to);
    }
    // Enter in the window presses "Hazırla".
    static void pressEnter(QWidget* compliance) {
        auto* tours = part<QWidget>(compliance, "TurListesi");
        tours->setFocus();
        QTest::keyClick(tours, Qt::Key_Return);
    }
    // A window on the seeded week with `tours` ticked and its chart drawn.
    QPointer<TFrmTurUyum> drawn(std::initializer_list<int> tours) {
        QPointer<TFrmTurUyum> compliance = openCompliance();
        if (!compliance)
            return compliance;
        tick(compliance, tours);
        pressEnter(compliance);
        EXPECT_FALSE(compliance->dates().empty());
        return compliance;
    }
    static ComplianceChartView* view(QWidget* compliance) {
        return part<ComplianceChartView>(compliance, "Grafik");
    }
    // The centre of day `index`'s bar in the chart's viewport.
    static QPoint barCentre(QWidget* compliance, int index) {
        ComplianceChartView* shown = view(compliance);
        QChart* chart = shown->chart();
        QStackedBarSeries* bars = ComplianceChart::bars(*chart);
        qreal height = 0;
        for (const QBarSet* set : bars->barSets())
            height += set->at(index);
        const QPointF inChart = chart->mapToPosition(QPointF(index, height / 2), bars);
        return shown->mapFromScene(chart->mapToScene(inChart));
    }
    static void clickBar(QWidget* compliance, int index) {
        QTest::mouseClick(view(compliance)->viewport(), Qt::LeftButton, {},
                          barCentre(compliance, index));
    }
    // Whether the inputs can be used: the choices and "Hazırla".
    static bool usable(QWidget* compliance) {
        return part<QWidget>(compliance, "PanSecim")->isEnabled() &&
               part<QWidget>(compliance, "BtnHazirla")->isEnabled() &&
               QApplication::overrideCursor() == nullptr;
    }
    QList<TFrmPrev*> previews() const { return window->mdiArea()->findChildren<TFrmPrev*>(); }
    TFrmPrev* activePreview() const {
        QMdiSubWindow* active = window->mdiArea()->activeSubWindow();
        return active ? qobject_cast<TFrmPrev*>(active->widget()) : nullptr;
    }
    // Expects one message box, answers it and returns its text.
    void expectBox(QString& text, QString& caption) {
        boxes.then<QMessageBox>([&text, &caption](QMessageBox* box) {
            text = box->text();
            caption = box->windowTitle();
            box->accept();
        });
    }

    TempHome home;
    MainWindowGlobals globals;
    FixedClock clock{QDateTime(QDate(2026, 1, 4), QTime(12, 0))};
    TFrmAna* window = nullptr;
    ModalDriver boxes;
};

} // namespace

TEST_F(ComplianceWindowTest, TheItemFollowsTheSixReportsAndOpensANewWindowOnTheLastWeek) {
    QAction* item = mainMenuItem(window, "TurUyumOzeti1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Tur Uyum Özeti"));
    EXPECT_EQ(item->property("imageIndex").toInt(), int(TreeImages::TourCompliance));
    const QList<QAction*> reports =
        window->findChild<QMenu*>(QStringLiteral("Raporlar1"))->actions();
    const qsizetype at = reports.indexOf(item);
    ASSERT_GE(at, 2);
    EXPECT_TRUE(reports[at - 1]->isSeparator());
    EXPECT_EQ(reports[at - 2]->objectName(), QStringLiteral("KontrolEdilmeyenNoktalar1"));

    QList<TFrmTurUyum*> opened;
    for (int click = 0; click < 2; ++click) {
        TFrmTurUyum* compliance = openCompliance();
        ASSERT_NE(compliance, nullptr);
        EXPECT_FALSE(opened.contains(compliance)) << "every click makes a window of its own";
        opened << compliance;
        EXPECT_EQ(compliance->windowTitle(), QStringLiteral("Tur Uyum Özeti"));
    }
    TFrmTurUyum* compliance = opened.first();
    EXPECT_EQ(part<QDateEdit>(compliance, "Tarih1")->date(), FirstDay);
    EXPECT_EQ(part<QDateEdit>(compliance, "Tarih2")->date(), LastDay);
    auto* probes = part<QComboBox>(compliance, "VardelonBox");
    QStringList probeTexts;
    for (int index = 0; index < probes->count(); ++index)
        probeTexts << probes->itemText(index);
    EXPECT_EQ(probeTexts, (QStringList{"Hepsi...", "7 ; Kat 1", "8 ; Kat 2"}));
    auto* tours = part<QListWidget>(compliance, "TurListesi");
    QStringList tourTexts;
    for (int row = 0; row < tours->count(); ++row) {
        tourTexts << tours->item(row)->text();
        EXPECT_EQ(tours->item(row)->checkState(), Qt::Unchecked);
    }
    EXPECT_EQ(tourTexts, (QStringList{"1 ; Gündüz", "2 ; Gece", "3 ; Serbest"}));
    tick(compliance, {2, 3});
    EXPECT_EQ(compliance->chosenTours(), (std::vector<qint32>{2, 3}));

    // The tree node runs the item as the menu does.
    auto* tree = window->findChild<MenuTree*>(QStringLiteral("Tree"));
    QTreeWidgetItem* node = tree->itemOf(item);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent()->text(0), QStringLiteral("Raporlar"));
    tree->setCurrentItem(node);
    tree->runSelectedCommand();
    auto* fromTree = qobject_cast<TFrmTurUyum*>(window->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(fromTree, nullptr);
    EXPECT_FALSE(opened.contains(fromTree));

    // A period chosen for a report is offered from then on.
    window->workspace().setReportPeriod(
        DayCountFromDateTime(QDateTime(QDate(2025, 12, 1), QTime(8, 0))),
        DayCountFromDateTime(QDateTime(QDate(2025, 12, 3), QTime(8, 0))));
    TFrmTurUyum* next = openCompliance();
    EXPECT_EQ(part<QDateEdit>(next, "Tarih1")->date(), QDate(2025, 12, 1));
    EXPECT_EQ(part<QDateEdit>(next, "Tarih2")->date(), QDate(2025, 12, 3));
}

TEST_F(ComplianceWindowTest, HazirlaDrawsTheWeekAndListsThePointsAndGuards) {
    QPointer<TFrmTurUyum> compliance = openCompliance();
    ASSERT_NE(compliance, nullptr);
    tick(compliance, {1, 2});
    // What the window shows whenever the run lets events run.
    QStringList states;
    QStringList counted;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString state = part<QLabel>(compliance, "Drm")->text();
        if (!state.isEmpty() && !states.contains(state))
            states << state;
        const QString count = part<QLabel>(compliance, "Drm2")->text();
        if (!count.isEmpty() && !counted.contains(count))
            counted << count;
    });
    watch.start();
    pressEnter(compliance);
    watch.stop();
    EXPECT_EQ(states, QStringList{QStringLiteral("Hazırlanıyor... (ESC İptal)")});
    EXPECT_TRUE(counted.contains(QStringLiteral("Gün 14 / 14"))) << counted.join(',').toStdString();
    EXPECT_TRUE(usable(compliance));

    ComplianceChartView* shown = view(compliance);
    ASSERT_NE(shown->chart(), nullptr);
    EXPECT_EQ(shown->chart()->title(), QStringLiteral("Tur Uyum Özeti 29.12.2025 - 04.01.2026"));
    QStackedBarSeries* bars = ComplianceChart::bars(*shown->chart());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->barSets().size(), 5);
    for (int day = 0; day < int(WeekBars.size()); ++day) {
        QList<qreal> values;
        for (const QBarSet* set : bars->barSets())
            values << set->at(day);
        EXPECT_EQ(values, WeekBars[day]) << "day " << day;
    }
    // The bars are drawn where the chart maps them: the first day all normal
    // patrols, the last all missed slots.
    const QImage picture = shown->viewport()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(barCentre(compliance, 0)), QColor(76, 160, 80));
    EXPECT_EQ(picture.pixelColor(barCentre(compliance, 6)), QColor(210, 50, 50));

    struct Listed {
        const char* table;
        QStringList captions;
        QList<QStringList> rows;
    };
    const Listed tables[] = {
        {"NoktaTablosu",
         {"Sicil", "Nokta", "Kontrol Edilmeyen", "Sırasız Okunan"},
         {{"12", "Depo", "5", "1"}, {"11", "Kapı", "4", "1"}, {"13", "Çatı", "4", "0"}}},
        {"GorevliTablosu",
         {"Sicil", "Görevli", "Devriye", "Hatalı Devriye"},
         {{"5", "Ayşe Işık", "12", "9"}, {"6", "Mehmet Öz", "6", "4"}}},
    };
    for (const Listed& listed : tables) {
        auto* table = part<QTableWidget>(compliance, listed.table);
        QStringList captions;
        for (int column = 0; column < table->columnCount(); ++column)
            captions << table->horizontalHeaderItem(column)->text();
        EXPECT_EQ(captions, listed.captions) << listed.table;
        QList<QStringList> rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->item(row, column)->text();
            rows << cells;
        }
        EXPECT_EQ(rows, listed.rows) << listed.table;
    }
    EXPECT_EQ(part<QLabel>(compliance, "Toplam")->text(),
              QStringLiteral("Planlanan Devriye: 21     Normal: 12     Uyum Oranı: %23,8     "
                             "Nokta Kapsamı: %65,8"));
}

// A click on a day's bar prepares the report the report window prepares for
// that tour, that day and the probe the chart was drawn for.
TEST_F(ComplianceWindowTest, AClickOnABarPreviewsTheTourReportOfThatDay) {
    // Tour 2 with Ayşe's probe on the first day: Mehmet walked it on the other
    // probe, so the report shows the slot missed.
    QPointer<TFrmRaporMonitor> report =
        qobject_cast<TFrmRaporMonitor*>(TFrmRaporMonitor::open(*window, ReportKind::TourAudited));
    ASSERT_NE(report, nullptr);
    part<QDateEdit>(report, "Tarih1")->setDate(FirstDay);
    part<QDateEdit>(report, "Tarih2")->setDate(FirstDay);
    part<QComboBox>(report, "VardelonBox")->setCurrentIndex(1);
    part<QComboBox>(report, "TurBox")->setCurrentIndex(2);
    report->TurBoxChange();
    part<QPushButton>(report, "BtnHazirla")->click();
    ASSERT_EQ(previews().size(), 1);
    const QStringList fromReportWindow = pageTexts(*previews().first()->report());
    previews().first()->parentWidget()->close();
    ASSERT_TRUE(waitUntil([&] { return previews().isEmpty() && report.isNull(); }));

    // The window opens on the report's day; the chart shows the week.
    QPointer<TFrmTurUyum> compliance = openCompliance();
    ASSERT_NE(compliance, nullptr);
    EXPECT_EQ(part<QDateEdit>(compliance, "Tarih1")->date(), FirstDay);
    setPeriod(compliance, FirstDay, LastDay);
    chooseProbe(compliance, 1);
    tick(compliance, {2});
    pressEnter(compliance);
    ASSERT_EQ(compliance->dates().size(), 7u);
    clickBar(compliance, 0);
    TFrmPrev* preview = activePreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Tur Denetimli Güvenlik Görevlisi Raporu"));
    const QStringList texts = pageTexts(*preview->report());
    EXPECT_EQ(texts, fromReportWindow);
    const QString joined = texts.join('\n');
    EXPECT_TRUE(joined.contains(QStringLiteral("2 ; Gece"))) << joined.toStdString();
    EXPECT_TRUE(joined.contains(QStringLiteral("29.12.2025")));
    EXPECT_FALSE(joined.contains(QStringLiteral("Mehmet Öz"))) << "the other probe's patrol";
    EXPECT_FALSE(compliance.isNull()) << "the window stays beside its preview";
    EXPECT_TRUE(usable(compliance));
}

// Two tours walked on the day: a menu of the tours there, used with the keys.
TEST_F(ComplianceWindowTest, WithTwoToursOnTheDayAMenuPicksTheTour) {
    QPointer<TFrmTurUyum> compliance = drawn({1, 2});
    ASSERT_NE(compliance, nullptr);
    QStringList offered;
    bool picked = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || picked)
            return;
        picked = true;
        EXPECT_EQ(menu->objectName(), QStringLiteral("TurMenu"));
        for (const QAction* action : menu->actions())
            offered << action->text();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    poll.start();
    clickBar(compliance, 0);
    poll.stop();
    EXPECT_EQ(offered, (QStringList{"1 ; Gündüz", "2 ; Gece"}));
    TFrmPrev* preview = activePreview();
    ASSERT_NE(preview, nullptr);
    const QString texts = pageTexts(*preview->report()).join('\n');
    EXPECT_TRUE(texts.contains(QStringLiteral("Gece"))) << texts.toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Gündüz")));
    EXPECT_TRUE(texts.contains(QStringLiteral("29.12.2025")));

    // Escape leaves the menu and opens nothing.
    picked = false;
    QObject::disconnect(&poll, nullptr, nullptr, nullptr);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            picked = true;
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    poll.start();
    clickBar(compliance, 1);
    poll.stop();
    EXPECT_TRUE(picked);
    EXPECT_EQ(previews().size(), 1);

    // Beside the bars nothing happens.
    QTest::mouseClick(view(compliance)->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(previews().size(), 1);
}

// Each format through "Kaydet" (the last through Ctrl+S), read back by what
// opens it; a folder that does not exist gets the program's error box.
TEST_F(ComplianceWindowTest, EachChartFileIsWrittenAndReadBack) {
    QPointer<TFrmTurUyum> compliance = drawn({1, 2});
    ASSERT_NE(compliance, nullptr);
    QTemporaryDir folder;
    QString chosen;
    QString filterWanted;
    QStringList filtersOffered;
    window->setDialogRunner([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        filtersOffered = files.nameFilters();
        files.selectFile(chosen);
        for (const QString& filter : files.nameFilters())
            if (filter.contains(filterWanted))
                files.selectNameFilter(filter);
        return true;
    });
    const QString title = QStringLiteral("Tur Uyum Özeti 29.12.2025 - 04.01.2026");
    struct Case {
        const char* extension;
        std::function<void(const QString& path)> readBack;
    };
    const Case cases[] = {
        {"png",
         [](const QString& path) {
             QImage image(path);
             ASSERT_FALSE(image.isNull());
             EXPECT_GT(image.width(), image.height());
         }},
        {"svg",
         [&](const QString& path) {
             QSvgRenderer svg(path);
             EXPECT_TRUE(svg.isValid());
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadOnly));
             EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(title));
         }},
        {"pdf",
         [&](const QString& path) {
             QPdfDocument pdf;
             ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
             const QString text = pdf.getAllText(0).text();
             EXPECT_TRUE(text.contains(title)) << text.toStdString();
             EXPECT_TRUE(text.contains(QStringLiteral("Devriyeye Çıkılmamış")));
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.extension);
        const QString extension = QString::fromLatin1(each.extension);
        chosen = folder.filePath(QStringLiteral("uyum-%1.txt").arg(extension));
        filterWanted = QStringLiteral("*.") + extension;
        if (extension == QLatin1String("pdf")) {
            view(compliance)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        } else {
            part<QPushButton>(compliance, "BtnKaydet")->click();
        }
        each.readBack(folder.filePath(QStringLiteral("uyum-%1.%1").arg(extension)));
    }
    EXPECT_EQ(filtersOffered, (QStringList{"PNG Resmi ( *.png )", "SVG Çizimi ( *.svg )",
                                           "PDF Belgesi ( *.pdf )"}));

    chosen = folder.filePath(QStringLiteral("yok/uyum"));
    filterWanted = QStringLiteral("*.png");
    QString text;
    QString caption;
    expectBox(text, caption);
    part<QPushButton>(compliance, "BtnKaydet")->click();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Dosya yazılamadı"))) << text.toStdString();
    EXPECT_EQ(caption, ApplicationTitle());
    EXPECT_TRUE(usable(compliance));
}

// Every mistake is told; the window keeps its choices and the chart it shows.
TEST_F(ComplianceWindowTest, MistakesAreToldAndTheWindowStaysUsable) {
    QPointer<TFrmTurUyum> compliance = openCompliance();
    ASSERT_NE(compliance, nullptr);
    struct Mistake {
        const char* what;
        std::function<void()> make;
        const char* text;
        const char* caption;
    };
    const Mistake mistakes[] = {
        {"no tour", [] {}, "Lütfen en az bir tur seçiniz.", "Tur Uyum Özeti"},
        {"end before start",
         [&] {
             tick(compliance, {1});
             setPeriod(compliance, LastDay, FirstDay);
         },
         "Bitiş tarihi başlangıç tarihinden önce olamaz.", "Tur Uyum Özeti"},
        {"no year table", [&] { setPeriod(compliance, QDate(2023, 6, 1), QDate(2023, 6, 2)); },
         "Girilen tarihlere ait devriye dosyası bulunamadı.", "Dosya Arama"},
    };
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.what);
        mistake.make();
        QString text;
        QString caption;
        expectBox(text, caption);
        pressEnter(compliance);
        EXPECT_EQ(text, QString::fromUtf8(mistake.text));
        EXPECT_EQ(caption, QString::fromUtf8(mistake.caption));
        EXPECT_TRUE(usable(compliance));
        EXPECT_TRUE(compliance->dates().empty());
    }

    // The week is drawn; a database error afterwards leaves it shown.
    setPeriod(compliance, FirstDay, LastDay);
    pressEnter(compliance);
    ASSERT_EQ(compliance->dates().size(), 7u);
    SqlStatement::run(FrZData->ZCon(), QStringLiteral("DROP TABLE TUR1"), {},
                      QStringLiteral("Test verisi yazılamadı: "));
    FrZData->commitMain();
    QString text;
    QString caption;
    expectBox(text, caption);
    pressEnter(compliance);
    EXPECT_TRUE(text.contains(QStringLiteral("TUR1"))) << text.toStdString();
    EXPECT_EQ(caption, ApplicationTitle());
    EXPECT_TRUE(usable(compliance));
    EXPECT_EQ(compliance->dates().size(), 7u);
    EXPECT_EQ(part<QDateEdit>(compliance, "Tarih1")->date(), FirstDay);
    EXPECT_EQ(compliance->chosenTours(), std::vector<qint32>{1});
}

TEST_F(ComplianceWindowTest, EscapeCancelsTheRunAndTheWindowStaysWithItsChoices) {
    QPointer<TFrmTurUyum> compliance = openCompliance();
    ASSERT_NE(compliance, nullptr);
    tick(compliance, {1, 2});
    chooseProbe(compliance, 2);
    // Escape as the operator presses it, wherever the focus is, once a day is done.
    bool pressed = false;
    QTimer::singleShot(0, [&] {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (focus == compliance || compliance->isAncestorOf(focus)));
        QTest::keyClick(focus ? focus : compliance.data(), Qt::Key_Escape);
        pressed = true;
    });
    pressEnter(compliance);
    EXPECT_TRUE(pressed);
    ASSERT_FALSE(compliance.isNull());
    EXPECT_TRUE(compliance->dates().empty()) << "nothing drawn from a cancelled run";
    EXPECT_TRUE(usable(compliance));
    EXPECT_EQ(part<QLabel>(compliance, "Drm")->text(), QString());
    EXPECT_EQ(compliance->chosenTours(), (std::vector<qint32>{1, 2}));
    EXPECT_EQ(part<QComboBox>(compliance, "VardelonBox")->currentText(),
              QStringLiteral("8 ; Kat 2"));

    // Usable again: the same choices draw the week.
    pressEnter(compliance);
    EXPECT_EQ(compliance->dates().size(), 7u);
}
