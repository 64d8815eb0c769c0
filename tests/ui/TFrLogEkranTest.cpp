// The operation-log viewer on a real embedded database, with day files that the
// writer itself left on two days.
#include "ui/logs/TFrLogEkran.h"
#include "ModalDriver.h"
#include "core/AppConfig.h"
#include "core/AppPaths.h"
#include "core/Clock.h"
#include "core/LogFolder.h"
#include "logs/OperationLog.h"
#include "storage/Dataset.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/TFrZData.h"
#include "support/TempHome.h"
#include "ui/components/DatasetGrid.h"
#include "ui/logs/TFrKayitLogEkran.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <memory>

namespace {

void writeEntry(FixedClock& clock, const QDateTime& when, qint32 code, bool succeeded,
                qint32 count) {
    // The clock is set first because the entry takes its time from it. The fields are filled
    // between Begin and Finish, on the record that Begin returns.
    clock.set(when);
    OperationLogRecord& entry = BeginOperationLog(code);
    entry.ADET = count;
    // The same two values appear differently by operation. In a download row they read "Sayaç:
    // 255" and "Vardelon No: 2", in a definition row "0000000000FF" (255 in hex) and "Kontrol
    // Noktası".
    entry.SAHA1 = 255;
    entry.SAHA2 = 2;
    entry.setSaatText(QStringLiteral("Ayşe"));
    FinishOperationLog(succeeded);
}

class TFrLogEkranTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = AppConfig;
        savedFolder_ = LogFolder;
        // The data folder must be set before the databases are opened from it, and the log folder
        // must exist before the first entry is written.
        AppConfig.VeriTabani = AppPaths::defaultDataFolder();
        LogFolder = AppPaths::logFolder();
        ASSERT_TRUE(QDir().mkpath(LogFolder));
        FirebirdEnvironment::prepare();
        FrZData = new TFrZData;
        FrZData->OpenDatabases();

        // The writer uses the test clock only while the entries are made. It is taken away
        // afterwards, so the viewer runs without it and no pointer to this member remains.
        setAppClock(&clock_);
        const QDate first(2014, 6, 15);
        writeEntry(clock_, QDateTime(first, QTime(9, 0)), RecordDownloadCode, false, 5);
        writeEntry(clock_, QDateTime(first, QTime(9, 5)), RecordClearingCode, true, 5);
        // Midnight on the second day is the edge case: it belongs to the new day's file, and the
        // list shows it as a date without a time.
        writeEntry(clock_, QDateTime(first.addDays(1), QTime(0, 0)), TomDefinitionCode, true, 7);
        writeEntry(clock_, QDateTime(first.addDays(1), QTime(10, 0)), AutomaticClearingCode, true,
                   12);
        setAppClock(nullptr);
    }
    void TearDown() override {
        // The data module is deleted while the temporary home still exists, since the members of
        // the fixture are destroyed only after TearDown().
        delete FrZData;
        FrZData = nullptr;
        AppConfig = saved_;
        LogFolder = savedFolder_;
        EXPECT_TRUE(boxes_.unexpected.isEmpty()) << boxes_.unexpected.join('\n').toStdString();
    }

    std::unique_ptr<TFrLogEkran> open() {
        auto window = std::make_unique<TFrLogEkran>();
        // Showing the window reads the day files into the table. The window is modal, but show()
        // does not block as exec() would, so the test goes on.
        window->show();
        return window;
    }

    // The visible texts of a row, as the grid draws them.
    static QString rowText(TFrLogEkran& window, int row) {
        DatasetGrid* grid = window.grid();
        QStringList cells;
        // Goes through the columns in the order on screen and maps each to its model column, so
        // moved columns are read as the operator sees them. Hidden ones are left out.
        for (int visual = 0; visual < grid->horizontalHeader()->count(); ++visual) {
            const int column = grid->horizontalHeader()->logicalIndex(visual);
            if (grid->isColumnHidden(column))
                continue;
            const QVariant value = grid->model()->index(row, column).data();
            // The delegate turns the value into the drawn text, for example a midnight time into
            // "16.06.2014" alone. The raw model value would not show that.
            cells.append(grid->cellDelegate()->displayText(value, QLocale()));
        }
        return cells.join(QLatin1Char('|'));
    }
    static QStringList rows(TFrLogEkran& window) {
        QStringList texts;
        for (int row = 0; row < window.grid()->model()->rowCount(); ++row)
            texts.append(rowText(window, row));
        return texts;
    }
    static QColor textColour(TFrLogEkran& window, int row, bool selected) {
        DatasetGrid* grid = window.grid();
        QStyleOptionViewItem option;
        option.initFrom(grid);
        // initFrom() sets the state from the widget, so the state is assigned after it. A selected
        // row can then be tested without selecting anything in the grid.
        option.state = selected ? QStyle::State_Selected : QStyle::State_None;
        grid->cellDelegate()->initStyleOption(&option, grid->model()->index(row, 0));
        return option.palette.color(QPalette::Text);
    }

    // Declared first, so the temporary home exists before the other members and is removed after
    // them.
    TempHome home_;
    cnfg saved_;
    QString savedFolder_;
    FixedClock clock_{QDateTime(QDate(2014, 6, 15), QTime(9, 0))};
    ModalDriver boxes_;
};

TEST_F(TFrLogEkranTest, ListsEveryEntryWithItsTexts) {
    const std::unique_ptr<TFrLogEkran> window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vardelon'le Yapılan İşlemler"));
    EXPECT_TRUE(window->isModal());
    EXPECT_TRUE(window->table()->isOpen());
    EXPECT_TRUE(window->lastRebuild().skippedFiles.isEmpty());

    // Sixteen spaces and the four letters of the name make 20 characters: the name is set to the
    // right in a field of that width.
    const QString ayse = QString(16, QLatin1Char(' ')) + QStringLiteral("Ayşe");
    // Four entries give six rows, because each of the two day files adds its "Dosya Başlangıcı"
    // row, which has no result and no details. The download lists count, device number and
    // counter; the clearings show the count alone, although the same fields were filled.
    EXPECT_EQ(rows(*window),
              (QStringList{
                  QStringLiteral("15.06.2014 09:00:00|Dosya Başlangıcı||"),
                  QStringLiteral("15.06.2014 09:00:00|Kayıt Aktarımı|Başarısız|Kayıt Sayısı: 5"
                                 "         Vardelon No: 2         Sayaç: 255"),
                  QStringLiteral("15.06.2014 09:05:00|Kayıt Silme|Başarılı|Kayıt Sayısı: 5"),
                  QStringLiteral("16.06.2014|Dosya Başlangıcı||"),
                  QStringLiteral("16.06.2014|Bilgisayarda TOM Tanıtma|Başarılı|7, ") + ayse +
                      QStringLiteral(" ,Kontrol Noktası , 0000000000FF"),
                  QStringLiteral("16.06.2014 10:00:00|Otomatik Kayıt Silme|Başarılı|"
                                 "Kayıt Sayısı: 12"),
              }));

    const DatasetGrid* grid = window->grid();
    const Dataset* table = window->table();
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {{"IslemStr", "İşlem", 207}, {"SonucStr", "Sonuç", 74}};
    for (const auto& c : columns) {
        // The column is found by field name because hidden fields also take up model columns, so
        // the place on screen is not the index.
        const int column = table->fieldIndex(QString::fromUtf8(c.field));
        EXPECT_EQ(grid->columnWidth(column), c.width) << c.field;
        EXPECT_EQ(grid->model()->headerData(column, Qt::Horizontal).toString().toStdString(),
                  c.title);
    }
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(TFrLogEkranTest, RemovalsAreRedUnlessSelected) {
    const std::unique_ptr<TFrLogEkran> window = open();
    // ASSERT, because the loop below reads rows 0 to 5 and needs all of them.
    ASSERT_EQ(window->table()->recordCount(), 6);
    const QColor red(Qt::red);
    // Rows 2 and 5 are "Kayıt Silme" and "Otomatik Kayıt Silme", the two clearings among the
    // entries.
    const bool removal[] = {false, false, true, false, false, true};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(textColour(*window, row, false), removal[row] ? red : QColor(Qt::black)) << row;
        // The colour of a selected row comes from the palette and may differ between systems, so
        // the test only demands that it is not red.
        EXPECT_NE(textColour(*window, row, true), red) << row;
    }
}

TEST_F(TFrLogEkranTest, OpeningAgainListsTheSameRows) {
    QStringList first;
    {
        const std::unique_ptr<TFrLogEkran> window = open();
        first = rows(*window);
        window->close();
        EXPECT_FALSE(window->table()->isOpen());
    }
    ASSERT_EQ(first.size(), 6);
    const std::unique_ptr<TFrLogEkran> again = open();
    // The same day files are read a second time. If a rebuild added to the table instead of
    // replacing its content, twelve rows would appear here.
    EXPECT_EQ(rows(*again), first);
    // Showing the same window again rebuilds as well.
    again->hide();
    // The hide() before is needed because show() on a visible window would not trigger another
    // rebuild.
    again->show();
    EXPECT_EQ(rows(*again), first);
}

// The record-log window belongs to the application: it stays when the viewer
// closes, the viewer's later clicks show the same window, and a viewer opened
// later makes its own.
TEST_F(TFrLogEkranTest, TheRecordsButtonOpensOneRecordLogWindowPerViewer) {
    // Declared outside the block so that it can tell, after the viewer is gone, whether the window
    // still exists.
    QPointer<TFrKayitLogEkran> first;
    {
        const std::unique_ptr<TFrLogEkran> viewer = open();
        auto* button = viewer->findChild<QPushButton*>(QStringLiteral("Button1"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("Kayıtları göster"));
        button->click();
        first = viewer->recordLogWindow();
        ASSERT_FALSE(first.isNull());
        EXPECT_TRUE(first->isVisible());
        EXPECT_FALSE(first->isModal());
        EXPECT_EQ(first->parentWidget(), nullptr);
        first->close();
        EXPECT_FALSE(first->isVisible());
        // Closing only hid the window, so the second click must bring back the same object and not
        // create another.
        button->click();
        EXPECT_EQ(viewer->recordLogWindow(), first.data());
        EXPECT_TRUE(first->isVisible());
        viewer->close();
    }
    // The viewer was destroyed at the end of the block. The record-log window survives because it
    // has no parent that would delete it.
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());

    const std::unique_ptr<TFrLogEkran> later = open();
    later->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    QPointer<TFrKayitLogEkran> second = later->recordLogWindow();
    // Both windows are alive at this point, so different addresses prove that the later viewer
    // made its own.
    EXPECT_NE(second.data(), first.data());
    // No parent owns these windows, so the test deletes them itself, before TearDown() deletes the
    // data module.
    delete first;
    delete second;
}

} // namespace
