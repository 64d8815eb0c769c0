// Grids over datasets on a real embedded database: one row going in or out
// leaves the view where it was, and each kind of cell editor edits, commits,
// cancels and refuses through the grid.
#include "ui/components/DatasetGrid.h"
#include "ModalDriver.h"
#include "SuiteDatabase.h"
#include "storage/Dataset.h"
#include "ui/components/DatasetFieldBinding.h"
#include "ui/components/DatasetLookupEditor.h"
#include "ui/components/DatasetMaskedEditor.h"
#include "ui/components/DatasetNumberEditor.h"
#include "ui/components/DatasetYesNoEditor.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMessageBox>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {

// Base of the three groups of tests here. One database lives as long as a fixture class runs, and
// SetUp empties the tables that the tests fill, so a test can count on finding just its own rows.
// The helpers hand out raw pointers, but datasets_ and grids_ own the objects until TearDown, so a
// test must not delete them.
class DatasetGridTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { suite = new SuiteDatabase; }
    static void TearDownTestSuite() {
        delete suite;
        suite = nullptr;
    }

    void SetUp() override {
        // The database outlives the single test, so a test that fills a further table needs that
        // table emptied here too.
        for (const char* table : {"GUZERGAH", "TUR", "TUR1", "TANIMLAR", "SOFOR"})
            run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        run(QStringLiteral("DELETE FROM %1").arg(CurrentArTable));
        suite->data()->commitMain();
    }
    void TearDown() override {
        // Grids go first: each was given a raw pointer to its dataset through setDataset and must
        // not outlive it.
        grids_.clear();
        datasets_.clear();
        suite->data()->commitMain();
        EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join('\n').toStdString();
        // Catches a box that expectBox announced but that did not come, since its step is then
        // still waiting.
        EXPECT_EQ(boxes.stepsLeft(), 0);
    }

    // Values are bound in order to the question marks of the statement. ASSERT leaves only this
    // helper when it fails, so the calling test goes on with the failure recorded.
    static void run(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query(suite->data()->ZCon());
        ASSERT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
        for (const QVariant& value : values)
            query.addBindValue(value);
        ASSERT_TRUE(query.exec()) << sql.toStdString() << query.lastError().text().toStdString();
    }

    // The dataset comes back closed, so that the caller can still set a filter or add calculated
    // fields before open(). Holding it by unique_ptr keeps the returned pointer valid when the
    // vector grows.
    Dataset* table(const QString& name, const QString& sort = QString()) {
        datasets_.push_back(std::make_unique<Dataset>(Dataset::Kind::Table));
        Dataset* dataset = datasets_.back().get();
        dataset->setTableName(name);
        dataset->setConnection(suite->data()->ZCon());
        dataset->setSort(sort);
        return dataset;
    }

    DatasetGrid* grid(Dataset* dataset, const QStringList& fields) {
        grids_.push_back(std::make_unique<DatasetGrid>());
        DatasetGrid* grid = grids_.back().get();
        for (const QString& field : fields)
            grid->showColumn(field, field, 90);
        grid->setDataset(dataset);
        // At this height a thousand rows do not fit, which gives the scroll test something to
        // scroll. The grid must also be shown, because isVisible() in shownEditor is false for the
        // children of a hidden widget.
        grid->resize(520, 240);
        grid->show();
        return grid;
    }

    // Looks the column up by the field name the model reports, so tests do not depend on column
    // positions. An unknown field records a failure and yields an invalid index instead of
    // stopping the test.
    static QModelIndex cell(DatasetGrid* grid, int row, const QString& field) {
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const QModelIndex index = grid->model()->index(row, column);
            if (index.data(DatasetTableModel::FieldNameRole).toString() == field)
                return index;
        }
        ADD_FAILURE() << "no column " << field.toStdString();
        return {};
    }

    // Opens the cell's editor the way the operator does: moving to the cell and F2.
    template <class Editor> static Editor* openEditor(DatasetGrid* grid, const QModelIndex& index) {
        grid->setCurrentIndex(index);
        grid->edit(index);
        Editor* editor = shownEditor<Editor>(grid);
        // ASSERT cannot be used in a function that returns a value, so callers may get null here
        // and have to check for it.
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    // The editor open in the grid; closed ones wait hidden for their deletion.
    template <class Editor> static Editor* shownEditor(DatasetGrid* grid) {
        for (Editor* editor : grid->viewport()->findChildren<Editor*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    // Types `text` into a line editor from its first position and ends with `key`
    // (Return commits, Escape cancels). A refused value's box is shown after that.
    static void typeInto(DatasetGrid* grid, const QModelIndex& index, const QString& text,
                         Qt::Key key) {
        QLineEdit* edit = openEditor<QLineEdit>(grid, index);
        if (!edit)
            return;
        // In a masked editor clear() blanks the slots and keeps the separators. Typing then has to
        // start at position 0 to fill them from the left, so that 0730 becomes 07:30.
        edit->clear();
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, key);
        // Qt's item delegates handle Return through a queued call, so that the editor sees the key
        // first. Without running the event loop here the value would not be in the dataset yet
        // when the test looks.
        QCoreApplication::processEvents();
    }

    // The next error box is accepted and its text kept in `shown`.
    void expectBox(QString& shown) {
        // The step is queued before the action that raises the box, since a modal box blocks the
        // test until something closes it. The lambda holds a reference, so `shown` must still
        // exist when the box comes.
        boxes.then<QMessageBox>([&shown](QMessageBox* box) {
            shown = box->text();
            box->accept();
        });
    }

    static inline SuiteDatabase* suite = nullptr;
    ModalDriver boxes;
    std::vector<std::unique_ptr<Dataset>> datasets_;
    std::vector<std::unique_ptr<DatasetGrid>> grids_;
};

// An insert and a delete have to reach the view as changes of single rows. A model reset would
// clear the selection and invalidate persistent indexes, which the checks below would notice.
TEST_F(DatasetGridTest, OneRowInOrOutKeepsTheScrollPositionAndTheSelection) {
    for (int number = 1; number <= 1000; ++number)
        run(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (?, ?)"),
            {number, QStringLiteral("Güzergah %1").arg(number)});
    Dataset* routes = table(QStringLiteral("GUZERGAH"), QStringLiteral("GNO"));
    routes->open();
    DatasetGrid* view = grid(routes, {QStringLiteral("GNO"), QStringLiteral("AD")});
    ASSERT_EQ(view->model()->rowCount(), 1000);
    // Records count from 0 and GNO from 1, so record 500 holds GNO 501.
    routes->setRecNo(500);
    // Centred, so that the rows around the current one are in view and a change there gives no
    // reason to scroll.
    view->scrollTo(view->currentIndex(), QAbstractItemView::PositionAtCenter);
    const int scrolled = view->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    // A persistent index follows the model's row changes: row 505 becomes 506 when a row comes in
    // at 500, and 505 again when it goes.
    const QPersistentModelIndex later(view->model()->index(505, 0));
    QSignalSpy resets(view->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(view->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(view->model(), &QAbstractItemModel::rowsRemoved);
    const auto selected = [view] { return view->selectedRows(); };

    // The new row opens at the current position and pushes GNO 501 down to row 501. The selection
    // stays on row number 500, which is now the new row.
    routes->insert();
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(view->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(selected(), QList<int>{500});
    EXPECT_EQ(later.row(), 506);

    // The number 2000 is free, as 1 to 1000 are taken. By the sort it belongs at the end, yet the
    // posted row is expected to stay at 500, so that remove() takes it out there and GNO 501 moves
    // back under the selection.
    routes->setFieldValue(QStringLiteral("GNO"), 2000);
    routes->post();
    routes->remove();
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(view->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(selected(), QList<int>{500});
    EXPECT_EQ(view->currentIndex().data().toInt(), 501) << "the row after the deleted one";
    EXPECT_EQ(later.row(), 505);
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(routes->recNo(), 500);
}

// The selection window's list: rows picked with Ctrl stay picked while the
// dataset follows the current row.
TEST_F(DatasetGridTest, SeveralRowsCanBePicked) {
    for (int number = 1; number <= 5; ++number)
        run(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (?, 'R')"), {number});
    Dataset* routes = table(QStringLiteral("GUZERGAH"), QStringLiteral("GNO"));
    routes->open();
    DatasetGrid* view = grid(routes, {QStringLiteral("GNO"), QStringLiteral("AD")});
    view->setSeveralRowsSelectable(true);
    const auto click = [view](int row, Qt::KeyboardModifiers modifiers) {
        // visualRect gives viewport coordinates, hence the click is sent to the viewport and not
        // to the grid itself.
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, rect.center());
    };
    click(3, Qt::NoModifier);
    click(1, Qt::ControlModifier);
    click(4, Qt::ControlModifier);
    // The rows are expected in the order they were picked, not sorted, and the dataset stands on
    // the row clicked last.
    EXPECT_EQ(view->selectedRows(), (QList<int>{3, 1, 4}));
    EXPECT_EQ(routes->recNo(), 4);
    click(2, Qt::NoModifier);
    EXPECT_EQ(view->selectedRows(), QList<int>{2});
}

// Checkpoints of a tour: the checkpoint chosen by name, times typed as hh:nn,
// a calculated column that cannot be edited.
class TourPointsGridTest : public DatasetGridTest {
protected:
    void SetUp() override {
        // The base has to run first, as it empties the tables filled below.
        DatasetGridTest::SetUp();
        run(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 5, 'Kapı')"));
        run(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 6, 'Depo')"));
        // This row has another TIP, so that the filter on TIP 2 has something to leave out. The
        // combo box test relies on it when it counts two entries.
        run(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 7, 'Bekçi')"));
        run(QStringLiteral(
            "INSERT INTO TUR1 (TURNO, SIRA, NOKTA, SURE1) VALUES (1, 1, 5, '00:05')"));
        run(QStringLiteral(
            "INSERT INTO TUR1 (TURNO, SIRA, NOKTA, SURE1) VALUES (1, 2, 6, '00:10')"));
        checkpoints = table(QStringLiteral("TANIMLAR"), QStringLiteral("SICIL"));
        checkpoints->setFilter(QStringLiteral("TIP"), 2);
        checkpoints->open();
        points = table(QStringLiteral("TUR1"), QStringLiteral("TURNO, SIRA"));
        points->addCalculatedField(QStringLiteral("ETIKET"), [](const QSqlRecord& row) {
            return QStringLiteral("%1. nokta").arg(row.value(QStringLiteral("SIRA")).toInt());
        });
        points->open();
        view = grid(points, {QStringLiteral("SIRA"), QStringLiteral("NOKTA"),
                             QStringLiteral("SURE1"), QStringLiteral("ETIKET")});
        // The second argument keeps an editor shown on the current cell, which
        // EditorIsShownOnTheCurrentCell depends on.
        view->setEditable(true, true);
        view->setCellEditor(QStringLiteral("NOKTA"),
                            std::make_shared<DatasetLookupEditor>(
                                checkpoints, QStringLiteral("SICIL"), QStringLiteral("AD")));
        view->setCellEditor(QStringLiteral("SURE1"),
                            std::make_shared<DatasetMaskedEditor>(DatasetMaskedEditor::Kind::Time));
    }

    // Reads the dataset and not the grid, so a test sees whether a value was really written.
    QTime time(int row) const { return points->value(row, QStringLiteral("SURE1")).toTime(); }

    Dataset* checkpoints = nullptr;
    Dataset* points = nullptr;
    DatasetGrid* view = nullptr;
};

TEST_F(TourPointsGridTest, CheckpointIsChosenByNameAndStoredByNumber) {
    // The cell's data is the number 6, and the lookup editor turns it into the name that the
    // checkpoints dataset has for it.
    const QModelIndex second = cell(view, 1, QStringLiteral("NOKTA"));
    EXPECT_EQ(view->cellDelegate()->cellEditor(second)->text(second.data()),
              QStringLiteral("Depo"));

    auto* box = openEditor<QComboBox>(view, cell(view, 0, QStringLiteral("NOKTA")));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 2) << "checkpoints only";
    EXPECT_EQ(box->currentText(), QStringLiteral("Kapı"));
    // Picking an entry in the open box writes nothing by itself: after Escape NOKTA is still 5 and
    // the dataset has not entered its edit state.
    box->setCurrentIndex(box->findText(QStringLiteral("Depo")));
    QTest::keyClick(box, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(points->value(0, QStringLiteral("NOKTA")).toInt(), 5) << "cancelled";
    EXPECT_EQ(points->state(), Dataset::State::Browse);

    box = openEditor<QComboBox>(view, cell(view, 0, QStringLiteral("NOKTA")));
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(box->findText(QStringLiteral("Depo")));
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(points->value(0, QStringLiteral("NOKTA")).toInt(), 6);
    points->post();
    // The cell goes on holding the number after the post; the name is a matter of display.
    EXPECT_EQ(cell(view, 0, QStringLiteral("NOKTA")).data().toInt(), 6);
}

// One attempt at typing a time. For a cancelled or refused entry `stored` repeats the earlier
// value. `refusal` holds UTF-8 because of its Turkish letters.
struct TypedCase {
    int row;
    const char* typed;
    Qt::Key key;
    QTime stored;        // the value afterwards
    const char* refusal; // empty: no box
};

TEST_F(TourPointsGridTest, TimesAreTypedIntoTheMaskAndImpossibleTimesAreRefused) {
    // The cases run in order. Row 0 takes 07:30. Row 1 starts at 00:10 and keeps it through three
    // attempts: one cancelled, then 25:61, which fills the mask but is no time, then 12, which
    // leaves the minutes blank.
    const TypedCase cases[] = {
        {0, "0730", Qt::Key_Return, QTime(7, 30), ""},
        {1, "0915", Qt::Key_Escape, QTime(0, 10), ""},
        {1, "2561", Qt::Key_Return, QTime(0, 10), "'25:61' geçerli bir saat değil."},
        {1, "12", Qt::Key_Return, QTime(0, 10), "'12:__' geçerli bir saat değil."},
    };
    for (const TypedCase& c : cases) {
        QString shown;
        // A step is queued just for the cases that expect a box, since one left over would fail
        // the test in TearDown.
        if (*c.refusal) {
            expectBox(shown);
        }
        typeInto(view, cell(view, c.row, QStringLiteral("SURE1")), QString::fromLatin1(c.typed),
                 c.key);
        EXPECT_EQ(time(c.row), c.stored) << c.typed;
        EXPECT_EQ(shown, QString::fromUtf8(c.refusal)) << c.typed;
    }
    EXPECT_EQ(cell(view, 0, QStringLiteral("SURE1")).data().toTime(), QTime(7, 30));
    QStyleOptionViewItem option;
    // initStyleOption fills in what would be painted: the data is a QTime, while the text has the
    // hours and minutes alone.
    view->cellDelegate()->initStyleOption(&option, cell(view, 0, QStringLiteral("SURE1")));
    EXPECT_EQ(option.text, QStringLiteral("07:30"));
}

TEST_F(TourPointsGridTest, CalculatedColumnIsShownButNeverEdited) {
    const QModelIndex label = cell(view, 1, QStringLiteral("ETIKET"));
    EXPECT_EQ(label.data().toString(), QStringLiteral("2. nokta"));
    EXPECT_FALSE(label.flags() & Qt::ItemIsEditable);
    // Both ways to an editor are tried: this grid opens one when an editable cell becomes current,
    // and edit() asks for it outright. Neither may start an edit here.
    view->setCurrentIndex(label);
    view->edit(label);
    EXPECT_EQ(shownEditor<QLineEdit>(view), nullptr);
    EXPECT_EQ(points->state(), Dataset::State::Browse);
}

// With the editor always shown, moving to an editable cell opens its editor.
TEST_F(TourPointsGridTest, EditorIsShownOnTheCurrentCell) {
    // There is no edit() call: making the cell current has to be enough.
    view->setCurrentIndex(cell(view, 1, QStringLiteral("SURE1")));
    QCoreApplication::processEvents();
    auto* edit = shownEditor<QLineEdit>(view);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("00:10"));
}

// Tours: the ordered check box over "T"/"F" and a number limited to its column.
class ToursGridTest : public DatasetGridTest {
protected:
    void SetUp() override {
        DatasetGridTest::SetUp();
        run(QStringLiteral("INSERT INTO TUR (TURNO, AD, NMAX, SIRALI) VALUES (1, 'Gece', 2, 'F')"));
        tours = table(QStringLiteral("TUR"), QStringLiteral("TURNO"));
        tours->open();
        view = grid(tours, {QStringLiteral("TURNO"), QStringLiteral("AD"), QStringLiteral("NMAX"),
                            QStringLiteral("SIRALI")});
        view->setEditable(true);
        view->setCellEditor(QStringLiteral("SIRALI"), std::make_shared<DatasetYesNoEditor>());
        view->setCellEditor(QStringLiteral("NMAX"),
                            std::make_shared<DatasetNumberEditor>(DatasetNumberEditor::smallInt()));
    }

    // CHAR columns come back padded.
    QVariant value(const char* field) const {
        const QVariant value = tours->value(0, QString::fromLatin1(field));
        // Just strings are trimmed, because a padded F would not equal "F". Numbers and times pass
        // unchanged for the caller to convert.
        return value.typeId() == QMetaType::QString ? value.toString().trimmed() : value;
    }

    Dataset* tours = nullptr;
    DatasetGrid* view = nullptr;
};

TEST_F(ToursGridTest, CheckBoxSwitchesBetweenTAndF) {
    const QModelIndex ordered = cell(view, 0, QStringLiteral("SIRALI"));
    QStyleOptionViewItem option;
    // The cell is painted as an unchecked box without text, not as the letter it holds.
    view->cellDelegate()->initStyleOption(&option, ordered);
    EXPECT_TRUE(option.features & QStyleOptionViewItem::HasCheckIndicator);
    EXPECT_EQ(option.checkState, Qt::Unchecked);
    EXPECT_TRUE(option.text.isEmpty());

    view->setCurrentIndex(ordered);
    // Space goes to the grid itself with no editor opened before it, and the new letter is in the
    // dataset before any post.
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(value("SIRALI").toString(), QStringLiteral("T"));
    view->cellDelegate()->initStyleOption(&option, ordered);
    EXPECT_EQ(option.checkState, Qt::Checked);
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(value("SIRALI").toString(), QStringLiteral("F"));
    // cancel() discards the switching so far and returns to the stored F, from which the next
    // Space leads to T, this time posted.
    tours->cancel();
    EXPECT_EQ(value("SIRALI").toString(), QStringLiteral("F"));
    QTest::keyClick(view, Qt::Key_Space);
    tours->post();
    EXPECT_EQ(value("SIRALI").toString(), QStringLiteral("T"));
}

TEST_F(ToursGridTest, NumbersOutsideTheColumnAreRefused) {
    const QString range = QStringLiteral("-32768 ile 32767 arasında bir sayı giriniz.");
    QString shown;
    // One box is announced, for 40000, which lies above 32767. The later entries 7 and 12 are in
    // range and expect none.
    expectBox(shown);
    const QModelIndex count = cell(view, 0, QStringLiteral("NMAX"));
    typeInto(view, count, QStringLiteral("40000"), Qt::Key_Return);
    EXPECT_EQ(shown, range);
    EXPECT_EQ(value("NMAX").toInt(), 2);
    // A refused number must not start an edit, or the row would count as changed although nothing
    // was accepted.
    EXPECT_EQ(tours->state(), Dataset::State::Browse);
    typeInto(view, count, QStringLiteral("7"), Qt::Key_Escape);
    EXPECT_EQ(value("NMAX").toInt(), 2);
    typeInto(view, count, QStringLiteral("12"), Qt::Key_Return);
    EXPECT_EQ(value("NMAX").toInt(), 12);
    tours->post();
}

// The same editors in a form: the tour's rule times and its ordered check box.
TEST_F(ToursGridTest, FormFieldsEditTheCurrentRowThroughTheSameEditors) {
    // SetUp stored a single tour, so no WHERE is needed. It also opened the dataset before this
    // change, hence the refresh.
    run(QStringLiteral("UPDATE TUR SET TBASMIN = '00:10'"));
    tours->refresh();
    // The form is the parent given to both bindings and is local to the test, so they are gone
    // before TearDown destroys their dataset.
    QWidget form;
    auto* early = new DatasetFieldBinding(
        tours, QStringLiteral("TBASMIN"),
        std::make_shared<DatasetMaskedEditor>(DatasetMaskedEditor::Kind::Time), &form);
    auto* ordered = new DatasetFieldBinding(tours, QStringLiteral("SIRALI"),
                                            std::make_shared<DatasetYesNoEditor>(), &form);
    auto* time = qobject_cast<QLineEdit*>(early->widget());
    auto* box = qobject_cast<QCheckBox*>(ordered->widget());
    ASSERT_TRUE(time && box);
    form.show();
    EXPECT_EQ(time->text(), QStringLiteral("00:10"));
    EXPECT_FALSE(box->isChecked());

    time->clear();
    time->setCursorPosition(0);
    // Unlike the grid, the form writes while typing and needs no Return: once the mask holds a
    // possible time, the dataset enters its edit state and takes 07:45.
    QTest::keyClicks(time, QStringLiteral("0745"));
    EXPECT_EQ(tours->state(), Dataset::State::Edit);
    EXPECT_EQ(value("TBASMIN").toTime(), QTime(7, 45));
    EXPECT_EQ(time->text(), QStringLiteral("07:45"));

    QString shown;
    expectBox(shown);
    // A masked line edit overwrites, so a 2 at position 0 turns 07:45 into 27:45. The field shows
    // that while the dataset keeps the last possible time.
    time->setCursorPosition(0);
    QTest::keyClicks(time, QStringLiteral("2"));
    EXPECT_EQ(time->text(), QStringLiteral("27:45"));
    EXPECT_EQ(value("TBASMIN").toTime(), QTime(7, 45)) << "not a time: not written";
    // Leaving the field is what brings the refusal. The event is sent directly, so the test does
    // not depend on the window system moving the focus.
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(time, &leave);
    EXPECT_EQ(shown, QStringLiteral("'27:45' geçerli bir saat değil."));
    EXPECT_EQ(time->text(), QStringLiteral("07:45")) << "the buffer's value again";

    box->click();
    EXPECT_EQ(value("SIRALI").toString(), QStringLiteral("T"));
    // Both fields belong to the same edited row, so one cancel() takes back the time and the check
    // mark, and the widgets follow.
    tours->cancel();
    EXPECT_EQ(time->text(), QStringLiteral("00:10"));
    EXPECT_FALSE(box->isChecked());
    // A closed dataset has no row to edit, so the bound widgets are disabled.
    tours->close();
    EXPECT_FALSE(time->isEnabled());
    EXPECT_FALSE(box->isEnabled());
}

// Vehicle movements: the date and time through the mask, the driver by name.
TEST_F(DatasetGridTest, MovementTimeAndDriverAreEditedInTheGrid) {
    run(QStringLiteral("INSERT INTO SOFOR (SNO, AD) VALUES (1, 'Ali')"));
    run(QStringLiteral("INSERT INTO SOFOR (SNO, AD) VALUES (2, 'Veli')"));
    run(QStringLiteral("INSERT INTO %1 (SICIL, ZAMAN, SOFOR) VALUES (9, ?, 1)").arg(CurrentArTable),
        {QDateTime(QDate(2026, 2, 1), QTime(10, 0))});
    Dataset* drivers = table(QStringLiteral("SOFOR"), QStringLiteral("SNO"));
    drivers->open();
    Dataset* movements = table(CurrentArTable);
    movements->open();
    DatasetGrid* view = grid(movements, {QStringLiteral("ZAMAN"), QStringLiteral("SOFOR")});
    view->setEditable(true);
    view->setCellEditor(QStringLiteral("ZAMAN"),
                        std::make_shared<DatasetMaskedEditor>(DatasetMaskedEditor::Kind::DateTime));
    view->setCellEditor(QStringLiteral("SOFOR"),
                        std::make_shared<DatasetLookupEditor>(drivers, QStringLiteral("SNO"),
                                                              QStringLiteral("AD")));
    // The index is reused in all the cases below, which holds as long as no row is added, removed
    // or reordered in between.
    const QModelIndex when = cell(view, 0, QStringLiteral("ZAMAN"));
    QStyleOptionViewItem option;
    view->cellDelegate()->initStyleOption(&option, when);
    EXPECT_EQ(option.text, QStringLiteral("01.02.2026 10:00:00"));
    view->cellDelegate()->initStyleOption(&option, cell(view, 0, QStringLiteral("SOFOR")));
    EXPECT_EQ(option.text, QStringLiteral("Ali"));

    // The entry that succeeds stands last, since the three before it expect 1 February 10:00
    // untouched. 31.02.2026 fills the mask but is no day of the calendar, 0203 leaves the year and
    // the time blank, and the third is valid but ends with Escape.
    const struct {
        const char* typed;
        Qt::Key key;
        QDateTime stored;
        const char* refusal;
    } cases[] = {
        {"31022026100000", Qt::Key_Return, QDateTime(QDate(2026, 2, 1), QTime(10, 0)),
         "'31.02.2026 10:00:00' geçerli bir tarih ve saat değil."},
        {"0203", Qt::Key_Return, QDateTime(QDate(2026, 2, 1), QTime(10, 0)),
         "'02.03.____ __:__:__' geçerli bir tarih ve saat değil."},
        {"02032026113000", Qt::Key_Escape, QDateTime(QDate(2026, 2, 1), QTime(10, 0)), ""},
        {"02032026113000", Qt::Key_Return, QDateTime(QDate(2026, 3, 2), QTime(11, 30)), ""},
    };
    for (const auto& c : cases) {
        QString shown;
        if (*c.refusal) {
            expectBox(shown);
        }
        typeInto(view, when, QString::fromLatin1(c.typed), c.key);
        EXPECT_EQ(movements->value(0, QStringLiteral("ZAMAN")).toDateTime(), c.stored) << c.typed;
        EXPECT_EQ(shown, QString::fromUtf8(c.refusal)) << c.typed;
    }
    auto* box = openEditor<QComboBox>(view, cell(view, 0, QStringLiteral("SOFOR")));
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(box->findText(QStringLiteral("Veli")));
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    // One post() covers the new time and the driver, as both are in the same row. Veli is stored
    // as SNO 2.
    movements->post();
    EXPECT_EQ(movements->value(0, QStringLiteral("SOFOR")).toInt(), 2);
}

} // namespace
