// The vehicle records window opened from the main window's "Araçlar" item, as
// the operator uses it: vehicles browsed, a movement completed in the grid
// with driver, route and reading, movements deleted after the question, and
// "Araç Bul..." moving the list only to a vehicle. The rules themselves are the
// definitions tests'.
#include "MainWindowGlobals.h"
#include "MainWindowStart.h"
#include "ModalDriver.h"

#include "core/OperatorPrompt.h"
#include "storage/Dataset.h"
#include "storage/DatasetTableModel.h"
#include "storage/TFrZData.h"
#include "support/RecordingPrompt.h"
#include "support/TempHome.h"
#include "ui/app/TFrmAna.h"
#include "ui/components/DatasetFieldEdit.h"
#include "ui/components/DatasetGrid.h"
#include "ui/components/RecordNavigator.h"
#include "ui/definitions/TFrAracKayit.h"
#include "ui/definitions/TFrBul.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Each row's fields joined by "|", an empty field for NULL.
QStringList rows(const QString& sql) {
    // Runs on the program's own main connection, FrZData->ZCon(). A statement that fails is
    // reported but does not stop the test, and the result is then an empty list.
    QSqlQuery query(FrZData->ZCon());
    EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
    QStringList result;
    while (query.next()) {
        QStringList fields;
        // Trimming drops padding blanks, so a NULL, an empty text and a text of blanks all come
        // out as an empty field here.
        for (int i = 0; i < query.record().count(); ++i)
            fields << (query.isNull(i) ? QString() : query.value(i).toString().trimmed());
        result << fields.join(u'|');
    }
    return result;
}

// Each test gets a freshly started main window and seeded tables. The window is modal, so a test
// first queues its steps in boxes and then calls openWindow(), and the steps act on the window
// while it is shown.
class VehicleWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure inside a helper only leaves that helper. The wrapper makes SetUp stop
        // too, instead of going on without a started window.
        ASSERT_NO_FATAL_FAILURE(startMainWindow(window));
        // The movements table carries its year in the name after two leading characters. The
        // seeded movements are dated in that year so that they belong to the table they are put
        // in.
        year = CurrentArTable.mid(2).toInt();
        QSqlQuery insert(FrZData->ZCon());
        // TIP 4 rows are the vehicles, 3 and 5, and the TIP 1 row is a guard that the find test
        // searches for. Vehicle 5 has to stay the highest number, because a test expects the next
        // new vehicle to be 6.
        for (const char* sql : {
                 "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (4, 3, '34 VR 01')",
                 "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 1, 'Ali Bekçi')",
                 "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (4, 5, '06 AB 123')",
                 "INSERT INTO SOFOR (SNO, AD) VALUES (4, 'Ahmet Şahin')",
                 "INSERT INTO SOFOR (SNO, AD) VALUES (6, 'Mehmet Can')",
                 "INSERT INTO GUZERGAH (GNO, AD) VALUES (2, 'Çorlu')",
                 "INSERT INTO GUZERGAH (GNO, AD) VALUES (3, 'Tuzla')",
             })
            ASSERT_TRUE(insert.exec(QString::fromUtf8(sql)));
        // All three movements belong to vehicle 3, and vehicle 5 gets none. No direction, driver,
        // route or reading is stored, so the window starts from bare times.
        for (const int hour : {8, 12, 17}) {
            // A table name cannot be a bound value, so it is put into the text, while the time is
            // bound.
            insert.prepare(QStringLiteral("INSERT INTO %1 (SICIL, ZAMAN, KALEMNO) VALUES (3, ?, 7)")
                               .arg(CurrentArTable));
            insert.addBindValue(at(hour));
            ASSERT_TRUE(insert.exec());
        }
        FrZData->commitMain();
    }
    // The window is deleted here, while the fixture's other members still exist, because those are
    // destroyed only after TearDown. If SetUp failed early the pointer is still null and the
    // delete does nothing.
    void TearDown() override {
        delete window;
        EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join('\n').toStdString();
        // The expectations sit inside the queued steps, so a step that never ran would pass
        // unnoticed without this check.
        EXPECT_EQ(boxes.stepsLeft(), 0);
    }

    QDateTime at(int hour) const { return QDateTime(QDate(year, 3, 1), QTime(hour, 0)); }

    // Opens the window from its menu item; `steps` act on it while it is shown.
    void openWindow() { mainMenuItem(window, "Aralar1")->trigger(); }

    // Finds the column by its field name rather than its position, so hidden or rearranged columns
    // do not matter. An unknown field fails the test and gives an invalid index.
    static QModelIndex cell(TFrAracKayit* vehicles, int row, const QString& field) {
        QAbstractItemModel* model = vehicles->grid()->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (index.data(DatasetTableModel::FieldNameRole).toString() == field)
                return index;
        }
        ADD_FAILURE() << "no column " << field.toStdString();
        return {};
    }
    // The text the grid shows in a cell.
    static QString shown(TFrAracKayit* vehicles, int row, const QString& field) {
        const QModelIndex index = cell(vehicles, row, field);
        if (DatasetCellEditor* editor = vehicles->grid()->cellDelegate()->cellEditor(index)) {
            const QString text = editor->text(index.data());
            // Null and empty differ here: a null text means the editor has nothing to say and the
            // model's value is used, while an empty text is returned as what the cell shows.
            if (!text.isNull())
                return text;
        }
        return index.data().toString();
    }
    static QStringList column(TFrAracKayit* vehicles, const QString& field) {
        QStringList texts;
        // Counts rows by the dataset and reads them from the grid, so row 0 is taken to be the
        // first record.
        for (int row = 0; row < vehicles->movements()->recordCount(); ++row)
            texts.append(shown(vehicles, row, field));
        return texts;
    }
    template <class Editor>
    static Editor* openEditor(TFrAracKayit* vehicles, int row, const QString& field) {
        const QModelIndex index = cell(vehicles, row, field);
        vehicles->grid()->setCurrentIndex(index);
        vehicles->grid()->edit(index);
        // The viewport can still hold hidden editors from earlier edits that are waiting to be
        // freed, so only a visible one counts as the editor just opened.
        for (Editor* editor : vehicles->grid()->viewport()->findChildren<Editor*>())
            if (editor->isVisible())
                return editor;
        ADD_FAILURE() << "no editor for " << field.toStdString();
        return nullptr;
    }
    // Picks a name in a cell's list as the operator would. A failed assertion leaves only this
    // helper, and the calling test continues.
    static void choose(TFrAracKayit* vehicles, int row, const QString& field, const QString& name) {
        auto* box = openEditor<QComboBox>(vehicles, row, field);
        ASSERT_NE(box, nullptr);
        // A name that is not in the list gives index -1, which clears the choice, and the later
        // check of the shown text then fails.
        box->setCurrentIndex(box->findText(name));
        QTest::keyClick(box, Qt::Key_Return);
        // Item delegates may queue the commit that follows Return, so pending events are run
        // before the next step relies on the value.
        QCoreApplication::processEvents();
    }
    static void typeKm(TFrAracKayit* vehicles, int row, const QString& km) {
        auto* edit = openEditor<QLineEdit>(vehicles, row, QStringLiteral("KM1"));
        ASSERT_NE(edit, nullptr);
        // An existing reading would otherwise stay in front of or around the typed digits.
        edit->clear();
        QTest::keyClicks(edit, km);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    static void press(RecordNavigator* navigator, RecordNavigator::Button button) {
        QToolButton* pressed = navigator->button(button);
        ASSERT_NE(pressed, nullptr);
        // Clicking a disabled button does nothing, so without this check the step would be skipped
        // silently and a later expectation would fail for an unclear reason.
        ASSERT_TRUE(pressed->isEnabled());
        pressed->click();
    }
    static QString vehicleShown(TFrAracKayit* vehicles) {
        return vehicles->numberEdit()->text() + u' ' + vehicles->plateEdit()->text();
    }

    // Members are built from top to bottom and destroyed in reverse, so the home exists before the
    // globals and outlasts them.
    TempHome home;
    MainWindowGlobals globals;
    ModalDriver boxes;
    RecordingPrompt prompt;
    TFrmAna* window = nullptr;
    int year = 0;
};

TEST_F(VehicleWindowTest, TheMenuItemSitsAfterTheRoutesSeparatorAndBeforeTheProbeOperations) {
    QAction* item = mainMenuItem(window, "Aralar1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Araçlar"));
    EXPECT_EQ(item->property("imageIndex").toInt(), 43);
    const QList<QAction*> items = window->findChild<QMenu*>(QStringLiteral("Vardelon1"))->actions();
    const qsizetype place = items.indexOf(item);
    // Two items must come before this one for at(place - 2) to stay inside the list. An item
    // missing from the menu gives -1 and stops here as well.
    ASSERT_GT(place, 1);
    EXPECT_TRUE(items.at(place - 1)->isSeparator());
    EXPECT_EQ(items.at(place - 2)->objectName(), QStringLiteral("Gzergah1"));
    EXPECT_EQ(items.at(place + 1)->objectName(), QStringLiteral("lemler1"));
}

TEST_F(VehicleWindowTest, MovementsAreBrowsedCompletedAndDeletedInTheWindow) {
    boxes.then<TFrAracKayit>([&](TFrAracKayit* vehicles) {
        // Set before anything is deleted, so that the question goes to the recording prompt and
        // gets its prepared answer.
        vehicles->setPrompt(prompt);
        EXPECT_EQ(vehicles->windowTitle(), QStringLiteral("Araç Kayıtları"));
        EXPECT_TRUE(vehicles->isModal());
        EXPECT_EQ(vehicleShown(vehicles), QStringLiteral("3 34 VR 01"));
        QHeaderView* header = vehicles->grid()->horizontalHeader();
        QStringList titles;
        // Walks the sections in the order seen on screen and maps each to its logical column, so
        // the titles are compared as the operator reads them, without hidden columns.
        for (int section = 0; section < header->count(); ++section)
            if (!header->isSectionHidden(header->logicalIndex(section)))
                titles << vehicles->grid()
                              ->model()
                              ->headerData(header->logicalIndex(section), Qt::Horizontal)
                              .toString();
        EXPECT_EQ(titles, (QStringList{"Yön", "Zaman", "Şöför", "Güzergah", "Km.", "FarkKm",
                                       "Vardelon No"}));
        // The directions alternate in order of time: 08:00 is an exit, 12:00 an entry and 17:00 an
        // exit.
        EXPECT_EQ(column(vehicles, QStringLiteral("YonStr")),
                  (QStringList{"Çıkış", "Giriş", "Çıkış"}));
        EXPECT_EQ(vehicles->movementNavigator()->button(RecordNavigator::Delete)->toolTip(),
                  QStringLiteral("Kayıt Sil"));

        // The other vehicle has no movements; back again.
        press(vehicles->vehicleNavigator(), RecordNavigator::Next);
        EXPECT_EQ(vehicleShown(vehicles), QStringLiteral("5 06 AB 123"));
        EXPECT_EQ(vehicles->movements()->recordCount(), 0);
        press(vehicles->vehicleNavigator(), RecordNavigator::First);
        EXPECT_EQ(vehicleShown(vehicles), QStringLiteral("3 34 VR 01"));

        // Driver, route and readings chosen and typed, then saved.
        choose(vehicles, 0, QStringLiteral("SOFOR"), QStringLiteral("Mehmet Can"));
        choose(vehicles, 0, QStringLiteral("MEKAN"), QStringLiteral("Tuzla"));
        typeKm(vehicles, 0, QStringLiteral("15200"));
        press(vehicles->movementNavigator(), RecordNavigator::Post);
        typeKm(vehicles, 1, QStringLiteral("15260"));
        press(vehicles->movementNavigator(), RecordNavigator::Post);
        EXPECT_EQ(shown(vehicles, 0, QStringLiteral("SOFOR")), QStringLiteral("Mehmet Can"));
        // The typed 15200 is shown with a thousands dot, and the 17:00 movement without a reading
        // stays empty.
        EXPECT_EQ(column(vehicles, QStringLiteral("KM1")), (QStringList{"15.200", "15.260", ""}));
        // The difference is against the movement before: 15260 - 15200 = 60 in the second row. The
        // first row has no earlier reading and the third has none of its own, so both are empty.
        EXPECT_EQ(column(vehicles, QStringLiteral("FarkKm")), (QStringList{"", "60", ""}));

        // No keeps the movement; Yes deletes it and the others turn round.
        prompt.reply(PromptAnswer::No);
        // The last saved row was the second, so the list goes back to the 08:00 movement before
        // Delete is pressed.
        press(vehicles->movementNavigator(), RecordNavigator::First);
        press(vehicles->movementNavigator(), RecordNavigator::Delete);
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text,
                  QStringLiteral("Bu kaydı silmek istediğinizden emin misiniz?"));
        EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Kayıt Sil"));
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
        EXPECT_EQ(vehicles->movements()->recordCount(), 3);
        prompt.reply(PromptAnswer::Yes);
        // The refused deletion left the list on the first movement, so this removes 08:00. The
        // remaining 12:00 turns from entry to exit, and 17:00 from exit to entry.
        press(vehicles->movementNavigator(), RecordNavigator::Delete);
        EXPECT_EQ(column(vehicles, QStringLiteral("YonStr")), (QStringList{"Çıkış", "Giriş"}));

        // A vehicle added with the upper navigator is one.
        press(vehicles->vehicleNavigator(), RecordNavigator::Insert);
        EXPECT_EQ(vehicles->vehicles()->fieldValue(QStringLiteral("TIP")).toInt(), 4);
        // The new number follows the highest one, 5, and the plate is filled in from it.
        EXPECT_EQ(vehicleShown(vehicles), QStringLiteral("6 Araç 6"));
        // The new vehicle is dropped before the window is accepted, as it was only needed for its
        // starting values.
        vehicles->vehicles()->cancel();
        vehicles->accept();
    });
    openWindow();
    // Read after the window has closed, to see what reached the table. "3|1|||15260" is vehicle 3,
    // exit, no driver, no route and reading 15260: the 12:00 movement. The chosen driver and route
    // went with the deleted 08:00 row.
    EXPECT_EQ(rows(QStringLiteral("SELECT CAST(SICIL AS INTEGER), YON, SOFOR, MEKAN, "
                                  "CAST(KM1 AS INTEGER) FROM %1 ORDER BY ZAMAN")
                       .arg(CurrentArTable)),
              (QStringList{"3|1|||15260", "3|0|||"}));
}

TEST_F(VehicleWindowTest, FindingAGuardLeavesTheListWhereItWasAndAVehicleMovesIt) {
    auto search = [](TFrAracKayit* vehicles) {
        // The click is put off to the event loop so that the current step can return first. The
        // find window is modal, and clicking directly would open it inside the step that is still
        // running.
        QTimer::singleShot(0, vehicles->findButton(), &QPushButton::click);
    };
    boxes
        .then<TFrAracKayit>([&](TFrAracKayit* vehicles) {
            // Starting at vehicle 5 keeps the two outcomes apart: staying shows 5, and moving
            // shows 3.
            press(vehicles->vehicleNavigator(), RecordNavigator::Last);
            EXPECT_EQ(vehicleShown(vehicles), QStringLiteral("5 06 AB 123"));
            search(vehicles);
        })
        .then<TFrBul>([](TFrBul* find) {
            // Matches the guard "Ali Bekçi", who is not in the vehicle list, so there is nothing
            // to move to.
            QTest::keyClicks(find->textEdit(), QStringLiteral("ali"));
            find->accept();
        })
        .then<TFrAracKayit>([&](TFrAracKayit* vehicles) {
            EXPECT_EQ(vehicleShown(vehicles), QStringLiteral("5 06 AB 123"));
            search(vehicles);
        })
        .then<TFrBul>([](TFrBul* find) {
            // Emptied first, so that the second search is for "34 vr" alone, whatever text the
            // window opens with.
            find->textEdit()->clear();
            QTest::keyClicks(find->textEdit(), QStringLiteral("34 vr"));
            find->accept();
        })
        .then<TFrAracKayit>([&](TFrAracKayit* vehicles) {
            EXPECT_EQ(vehicleShown(vehicles), QStringLiteral("3 34 VR 01"));
            // The movements must follow the vehicle that was found: 5 has none and 3 has three.
            EXPECT_EQ(vehicles->movements()->recordCount(), 3);
            vehicles->accept();
        });
    openWindow();
}

} // namespace
