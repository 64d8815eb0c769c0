// The selection window "Seçim" as the report window will use it: narrowed to
// guards, driven with the mouse, its buttons, its pop-up menu and the questions
// it asks, and what SEC holds afterwards.
#include "ModalDriver.h"
#include "SuiteDatabase.h"
#include "core/AppInfo.h"
#include "storage/Dataset.h"
#include "storage/SqlStatement.h"
#include "ui/app/Workspace.h"
#include "ui/components/DatasetGrid.h"
#include "ui/definitions/TFrmPerSec.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// At 34 characters this is longer than the 20 a pick keeps, so it reappears in the right list as
// "Çok Uzun İsimli Güve". It must stay above the two lists that copy it during static
// initialization.
const QString LongName = QStringLiteral("Çok Uzun İsimli Güvenlik Görevlisi");

// TIP, SICIL, AD of the suite's definitions: five guards (two namesakes), two
// checkpoints, an event code and a kind no definition should have.
const QList<QVariantList> Definitions{
    {1, 12, QStringLiteral("Ali Veli")},
    {1, 40, QStringLiteral("Ali Veli")},
    {1, 112, QStringLiteral("KALİTE")},
    {1, 30, QStringLiteral("şükrü ışık")},
    {1, 7, LongName},
    {2, 5, QStringLiteral("Irmak")},
    {2, 20, QStringLiteral("Kapı")},
    {3, 2, QStringLiteral("Olay ali")},
    {7, 9, QStringLiteral("Bilinmeyen")},
};
// The order in which the left list offers the guards; the tests rely on it for row numbers, such
// as 2 for KALİTE and 4 for şükrü ışık. Ç stands between K and ş here, unlike in the Turkish
// alphabet.
const QStringList GuardNames{"Ali Veli", "Ali Veli", "KALİTE", LongName, "şükrü ışık"};

// Tests share one database with fixed definitions, while SEC is emptied and the workspace made
// anew for each. The helpers read the lists as text, click rows through the viewport and queue
// answers to modal questions.
class SelectionWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        suite = new SuiteDatabase;
        suite->addDefinitions(Definitions);
    }
    static void TearDownTestSuite() {
        delete suite;
        suite = nullptr;
    }
    // The global has to be switched first, since the statements here use it. SEC is emptied before
    // the window is requested, so no earlier pick can appear, and kind 1 narrows the window to
    // guards.
    void SetUp() override {
        savedData = FrZData;
        FrZData = suite->data();
        SqlStatement::run(FrZData->ZCon(), QStringLiteral("delete from SEC"), {},
                          QStringLiteral("Seçimler silinemedi: "));
        FrZData->commitMain();
        window = workspace.selectionWindow();
        window->setKind(1);
    }
    void TearDown() override {
        FrZData = savedData;
        // Each announced question must really have been asked; the next check reports boxes that
        // nobody announced.
        EXPECT_EQ(driver.stepsLeft(), 0);
        EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join('\n').toStdString();
    }

    // `field` of every row of a dataset, as text.
    static QStringList column(const Dataset* rows, const QString& field) {
        QStringList values;
        // Rows are read by position, so the dataset's current row does not move and checks on
        // recNo stay meaningful.
        for (int row = 0; row < rows->recordCount(); ++row)
            values.append(rows->value(row, field).toString());
        return values;
    }
    QStringList offeredNames() const { return column(window->PerQuery(), QStringLiteral("AD")); }
    QStringList pickedNames() const { return column(window->TbSecilen(), QStringLiteral("ISIM")); }
    // The point of a row's name in a grid, for the mouse.
    static QPoint rowPoint(DatasetGrid* grid, int row) {
        // The second visible field is AD on the left and ISIM on the right while the columns stand
        // in their first order. The dataset's field index serves as the model column, so moved
        // columns are still found.
        const int field = grid->dataset()->fieldIndex(grid->visibleFields().at(1));
        return grid->visualRect(grid->model()->index(row, field)).center();
    }
    static void clickRow(DatasetGrid* grid, int row, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, keys, rowPoint(grid, row));
    }
    // A double click is a click and then the second press.
    static void doubleClickRow(DatasetGrid* grid, int row) {
        clickRow(grid, row);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rowPoint(grid, row));
    }
    // The row of the left list showing `sicil`.
    int leftRowOf(int sicil) const {
        // Whole texts are compared, so 12 does not match 112. A number that is not offered gives
        // -1, which is no row to click.
        return int(
            column(window->PerQuery(), QStringLiteral("SICIL")).indexOf(QString::number(sicil)));
    }
    // Answers the next question, after checking it is the selection window's.
    void answer(const QString& text, QMessageBox::StandardButton reply) {
        // Call this before the click that asks, because the question blocks until it is answered.
        // The text and reply are captured by value since the step runs after this function has
        // returned.
        driver.then<QMessageBox>([text, reply](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Seç"));
            EXPECT_EQ(box->text(), text);
            EXPECT_EQ(box->icon(), QMessageBox::Information);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            box->button(reply)->click();
        });
    }
    QAction* popupAction(const char* name) const {
        // Looks the action up by object name, such as Aktar1, which differs from its visible text
        // "Aktar".
        return window->popupMenu()->findChild<QAction*>(QLatin1String(name));
    }

    static inline SuiteDatabase* suite = nullptr;
    TFrZData* savedData = nullptr;
    ModalDriver driver;
    Workspace workspace;
    TFrmPerSec* window = nullptr;
};

// Both the ">>" button and the pop-up menu's "Tümünü Al" ask this question, and answer() compares
// the complete text.
const QString TakeAll =
    QStringLiteral("Sol taraftakilerin tamamını almak istediğinizden emin misiniz ?");
const QString ClearAll = QStringLiteral("Yaptığınız seçimleri silmek istediğinizden emin misiniz?");

TEST_F(SelectionWindowTest, EveryShowingStartsWithTheWholeNarrowedListAndItsColumns) {
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Seçim"));
    EXPECT_EQ(offeredNames(), GuardNames);
    DatasetGrid* left = window->leftGrid();
    EXPECT_EQ(left->visibleFields(),
              (QStringList{"SICIL", "AD", "TipStr", "TOMID", "TEL", "ADRES", "ACIKLAMA"}));
    QStringList titles;
    // visibleFields gives the order on screen, while headerData wants the field's index in the
    // dataset, hence the lookup for each title.
    for (const QString& field : left->visibleFields())
        titles.append(left->model()
                          ->headerData(window->PerQuery()->fieldIndex(field), Qt::Horizontal)
                          .toString());
    EXPECT_EQ(titles, (QStringList{"NO", "İsim", "Tür", "ID", "Tel", "Adres", "Açıklama"}));
    const auto width = [&](const char* field) {
        return left->columnWidth(window->PerQuery()->fieldIndex(QLatin1String(field)));
    };
    EXPECT_EQ(width("SICIL"), 37);
    EXPECT_EQ(width("AD"), 130);
    EXPECT_EQ(width("TipStr"), 112);
    // TipStr is the kind in words: 1 reads "Güvenlik Görevlisi", and the unknown kind 7 further
    // down reads "Geçersiz...".
    EXPECT_EQ(window->PerQuery()->value(0, QStringLiteral("TipStr")),
              QStringLiteral("Güvenlik Görevlisi"));
    EXPECT_TRUE(left->horizontalHeader()->sectionsMovable());
    EXPECT_EQ(left->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(left->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(window->rightGrid()->visibleFields(), (QStringList{"SNO", "ISIM"}));
    EXPECT_EQ(window->rightGrid()->model()->headerData(
                  window->TbSecilen()->fieldIndex(QStringLiteral("SNO")), Qt::Horizontal),
              QStringLiteral("NO"));

    QStringList buttons;
    // Text and tool tip are joined with a bar, so a button without a tip ends in one, like
    // "Vazgeç|".
    for (QPushButton* button :
         {window->takeButton(), window->takeAllButton(), window->removeButton(),
          window->clearButton(), window->cancelButton(), window->okButton()})
        buttons.append(button->text() + '|' + button->toolTip());
    EXPECT_EQ(buttons, (QStringList{">|Seçilenleri Al", ">>|Tümünü al", "<|Seçileni sil",
                                    "&Temizle|", "Vazgeç|", "Tamam|"}));
    QStringList items;
    for (const QAction* action : window->popupMenu()->actions())
        items.append(action->text());
    EXPECT_EQ(items, (QStringList{"Aktar", "Tümünü Al"}));

    // The list keys of the text box move the list; typing narrows it.
    QLineEdit* text = window->textEdit();
    EXPECT_EQ(window->focusWidget(), text);
    // The key goes to the text box but moves the list: End reaches row 4 of the five, and Up then
    // row 3.
    QTest::keyClick(text, Qt::Key_End);
    EXPECT_EQ(window->PerQuery()->recNo(), GuardNames.size() - 1);
    QTest::keyClick(text, Qt::Key_Up);
    EXPECT_EQ(window->PerQuery()->recNo(), GuardNames.size() - 2);
    text->insert(QStringLiteral("IŞI")); // QTest types ASCII letters only
    EXPECT_EQ(offeredNames(), QStringList{"şükrü ışık"});
    text->clear();
    // Here İ pairs with i, so "ali" also finds KALİTE in the middle of the word.
    QTest::keyClicks(text, QStringLiteral("ali"));
    EXPECT_EQ(offeredNames(), (QStringList{"Ali Veli", "Ali Veli", "KALİTE"}));

    // The text "ali" is still in the box when the window is hidden; the next showing must empty it
    // and offer all five guards again.
    window->hide();
    window->show();
    EXPECT_TRUE(text->text().isEmpty());
    EXPECT_EQ(offeredNames(), GuardNames);

    // Not narrowed: every kind, named as the definition lists name them.
    window->setKind(std::nullopt);
    // Number 9 belongs to the definition of kind 7, which appears once the narrowing is lifted.
    const int unknown = leftRowOf(9);
    ASSERT_GE(unknown, 0);
    EXPECT_EQ(window->PerQuery()->value(unknown, QStringLiteral("TipStr")),
              QStringLiteral("Geçersiz..."));
    EXPECT_EQ(window->PerQuery()->recordCount(), Definitions.size());
}

TEST_F(SelectionWindowTest, TakingGuardsWithTheButtonsAndTheirQuestions) {
    window->show();
    DatasetGrid* left = window->leftGrid();
    // Ctrl adds to the selection, so rows 0, 2 and 4 are selected together.
    clickRow(left, 0);
    clickRow(left, 2, Qt::ControlModifier);
    clickRow(left, 4, Qt::ControlModifier);
    window->takeButton()->click();
    const QStringList three{"Ali Veli", "KALİTE", "şükrü ışık"};
    EXPECT_EQ(pickedNames(), three);
    // The same three rows are still selected, so this second take meets numbers that are already
    // picked.
    window->takeButton()->click();
    EXPECT_EQ(pickedNames(), three) << "no number is picked twice";
    EXPECT_TRUE(window->takeButton()->isEnabled());

    answer(TakeAll, QMessageBox::No);
    window->takeAllButton()->click();
    EXPECT_EQ(pickedNames(), three);
    answer(TakeAll, QMessageBox::Yes);
    window->takeAllButton()->click();
    // Three of the five guards are picked already, so taking all appends the other two: the second
    // Ali Veli and the long name, cut to 20 characters.
    EXPECT_EQ(pickedNames(), three + QStringList({"Ali Veli", "Çok Uzun İsimli Güve"}));
    EXPECT_EQ(window->selection().pickedNumbers().size(), 5);

    // "<" and a double click on the right list remove the current pick.
    window->TbSecilen()->setRecNo(1);
    // Record 1 of the right list is KALİTE, so that is the pick that goes.
    window->removeButton()->click();
    EXPECT_EQ(pickedNames(),
              (QStringList{"Ali Veli", "şükrü ışık", "Ali Veli", "Çok Uzun İsimli Güve"}));
    doubleClickRow(window->rightGrid(), 0);
    EXPECT_EQ(pickedNames(), (QStringList{"şükrü ışık", "Ali Veli", "Çok Uzun İsimli Güve"}));
    // A double click on the left list takes its row.
    doubleClickRow(left, leftRowOf(112));
    // KALİTE was removed above, so it can be taken again, and a new pick goes to the end of the
    // list.
    EXPECT_EQ(pickedNames().last(), QStringLiteral("KALİTE"));

    answer(ClearAll, QMessageBox::No);
    window->clearButton()->click();
    EXPECT_EQ(pickedNames().size(), 4);
    answer(ClearAll, QMessageBox::Yes);
    window->clearButton()->click();
    EXPECT_TRUE(pickedNames().isEmpty());
    // Removing from an empty list must do nothing quietly; no answer is queued, so a box here
    // would fail the test in TearDown.
    window->removeButton()->click(); // nothing left to remove
    EXPECT_TRUE(window->selection().pickedNumbers().isEmpty());
}

// Picks of another kind stay in SEC, merely hidden, while the window is narrowed differently.
// Taking the first guard is what deletes them.
TEST_F(SelectionWindowTest, TheFirstGuardTakenDropsTheCheckpointPicks) {
    window->setKind(2);
    window->show();
    clickRow(window->leftGrid(), 0);
    window->takeButton()->click();
    EXPECT_EQ(pickedNames(), QStringList{"Irmak"});
    window->hide();

    window->setKind(1);
    window->show();
    EXPECT_TRUE(pickedNames().isEmpty()) << "the checkpoint pick is not shown among guards";
    clickRow(window->leftGrid(), leftRowOf(112));
    window->takeButton()->click();
    EXPECT_EQ(pickedNames(), QStringList{"KALİTE"});
    // Lifting the narrowing would show a checkpoint pick if one were still stored, which tells
    // deleted from hidden.
    window->setKind(std::nullopt);
    EXPECT_EQ(pickedNames(), QStringList{"KALİTE"}) << "the checkpoint pick is gone";
}

TEST_F(SelectionWindowTest, AktarFromThePopupMenuTakesTheNeighboursShowingTheSameFirstColumn) {
    window->show();
    DatasetGrid* left = window->leftGrid();
    // The second of the namesakes: by number it stands alone.
    clickRow(left, 1);
    // The namesakes have equal names, so either 12 or 40 may stand in row 1; the number is read
    // from the list, not assumed.
    const QString number = window->PerQuery()->value(1, QStringLiteral("SICIL")).toString();
    // The signal is emitted by hand in place of a right click. The menu opens without blocking, so
    // the test can go on, hide it and trigger the action itself.
    emit left->customContextMenuRequested(rowPoint(left, 1));
    EXPECT_TRUE(window->popupMenu()->isVisible());
    window->popupMenu()->hide();
    popupAction("Aktar1")->trigger();
    // The first column shows the number, which no neighbour shares, so one guard is taken.
    EXPECT_EQ(column(window->TbSecilen(), QStringLiteral("SNO")), QStringList{number});
    EXPECT_EQ(column(window->TbSecilen(), QStringLiteral("KAYITNO")), QStringList{number});

    // With the names dragged to the first place both namesakes go.
    QHeaderView* header = left->horizontalHeader();
    // moveSection expects visual positions, so the field's index is converted first.
    header->moveSection(header->visualIndex(window->PerQuery()->fieldIndex("AD")), 0);
    ASSERT_EQ(left->visibleFields().first(), QStringLiteral("AD"));
    clickRow(left, 0);
    popupAction("Aktar1")->trigger();
    // Rows 0 and 1 now show the same first column and are taken together. One of them was picked
    // before, so the total is two and not three.
    EXPECT_EQ(pickedNames(), (QStringList{"Ali Veli", "Ali Veli"}));
    EXPECT_EQ(window->PerQuery()->recNo(), 0) << "the current row stays";

    answer(TakeAll, QMessageBox::Yes);
    popupAction("TumunuAl1")->trigger();
    EXPECT_EQ(pickedNames().size(), GuardNames.size());
}

// Cancelling changes the result of exec() but not the picks. The same window returns with them,
// although its search text starts empty again.
TEST_F(SelectionWindowTest, VazgecKeepsThePicksForTheNextShowing) {
    driver.then<TFrmPerSec>([this](TFrmPerSec* shown) {
        EXPECT_EQ(shown, window);
        // "kal" leaves KALİTE alone in the list, so row 0 is number 112.
        QTest::keyClicks(window->textEdit(), QStringLiteral("kal"));
        clickRow(window->leftGrid(), 0);
        window->takeButton()->click();
        window->cancelButton()->click();
    });
    EXPECT_EQ(window->exec(), QDialog::Rejected);
    EXPECT_EQ(window->selection().pickedNumbers(), QList<qint64>{112});
    // exec() blocks until the dialog closes, so what happens during the second showing is queued
    // beforehand as well.
    driver.then<TFrmPerSec>([this](TFrmPerSec*) {
        EXPECT_TRUE(window->textEdit()->text().isEmpty());
        EXPECT_EQ(offeredNames(), GuardNames);
        EXPECT_EQ(pickedNames(), QStringList{"KALİTE"});
        window->okButton()->click();
    });
    EXPECT_EQ(window->exec(), QDialog::Accepted);
    EXPECT_EQ(workspace.selectionWindow(), window) << "kept for the next caller";
}

// The server refuses the pick of guard 30.
class SelectionWindowFailureTest : public SelectionWindowTest {
protected:
    // This hides the base fixture's static function, which therefore has to be called by name. The
    // inherited tear-down deletes the database, and the trigger with it.
    static void SetUpTestSuite() {
        SelectionWindowTest::SetUpTestSuite();
        // The exception comes first because the trigger refers to it, and each statement is
        // committed before the next one relies on it.
        for (const char* statement : {"CREATE EXCEPTION SEC_KILITLI 'Secim kilitli'",
                                      "CREATE TRIGGER SEC_KILIT FOR SEC BEFORE INSERT AS "
                                      "BEGIN IF (NEW.SNO = 30) THEN EXCEPTION SEC_KILITLI; END"}) {
            SqlStatement::run(suite->data()->ZCon(), QLatin1String(statement), {},
                              QStringLiteral("Tetik kurulamadı: "));
            suite->data()->commitMain();
        }
    }
};

TEST_F(SelectionWindowFailureTest, ADatabaseErrorInATransferRestoresTheButtonCursorAndLists) {
    window->show();
    DatasetGrid* left = window->leftGrid();
    // The click order matters: 112 is stored, 30 is refused by the trigger, and 12 is never
    // reached. In list order an Ali Veli would have been picked before the error.
    clickRow(left, leftRowOf(112));
    clickRow(left, leftRowOf(30), Qt::ControlModifier);
    clickRow(left, leftRowOf(12), Qt::ControlModifier);
    const int current = window->PerQuery()->recNo();
    bool checked = false;
    // The step runs inside the click below, while the box is open, so it sees the state at the
    // moment the operator is told. Capturing by reference works because these locals outlive the
    // click.
    driver.then<QMessageBox>([&](QMessageBox* box) {
        // Everything is back before the error is told.
        EXPECT_EQ(box->windowTitle(), ApplicationTitle());
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_TRUE(box->text().startsWith(QStringLiteral("Seçim kaydedilemedi: ")))
            << box->text().toStdString();
        EXPECT_TRUE(box->text().contains(QStringLiteral("Secim kilitli")));
        EXPECT_TRUE(window->takeButton()->isEnabled());
        // A null override cursor means that no busy cursor set for the transfer is left in place.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(left->updatesEnabled());
        EXPECT_TRUE(window->rightGrid()->updatesEnabled());
        EXPECT_EQ(pickedNames(), QStringList{"KALİTE"}) << "the pick before the error shows";
        checked = true;
        box->accept();
    });
    window->takeButton()->click();
    // Without this flag, a box that never opened would leave the checks inside the step silently
    // skipped.
    EXPECT_TRUE(checked);
    EXPECT_TRUE(window->takeButton()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window->PerQuery()->recNo(), current);

    // The window goes on working.
    clickRow(left, leftRowOf(12));
    // A plain click replaced the old selection, so guard 30 is not tried again and number 12 is
    // added behind KALİTE.
    window->takeButton()->click();
    EXPECT_EQ(pickedNames(), (QStringList{"KALİTE", "Ali Veli"}));
}

} // namespace
