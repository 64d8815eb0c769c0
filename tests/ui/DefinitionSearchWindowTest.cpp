// The definition search window "Kayıt Arama" reached through the workspace's
// FindDefinition, driven as the operator drives it while it waits modally: its
// first showing, typing, choosing the field, the keys of the text box, how it
// closes and what FindDefinition returns, and what it keeps between showings.
#include "ModalDriver.h"
#include "SuiteDatabase.h"
#include "storage/Dataset.h"
#include "ui/app/Workspace.h"
#include "ui/components/DatasetGrid.h"
#include "ui/definitions/DefinitionFinder.h"
#include "ui/definitions/TFrBul.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// TIP, SICIL and AD of the suite's definitions; 30 checkpoints "Nokta 01".."Nokta 30"
// follow them, so that the list is longer than a page.
const QList<QVariantList> Definitions{
    {1, 12, QStringLiteral("Ali Veli")}, {1, 112, QStringLiteral("KALİTE")},
    {2, 120, QStringLiteral("Kapı")},    {2, 5, QStringLiteral("Irmak")},
    {3, 7, QStringLiteral("Zeytin")},    {4, 201, QStringLiteral("Araç Bir")},
};
// Tests depend on this number: the list must be longer than a page, and a search for 03 expects
// 1030 as its second hit.
constexpr int CheckpointCount = 30;

// The definitions are filled in once because the tests only read them. The workspace is a member
// and so new for each test, which keeps a window's remembered text and row from reaching the next
// test.
class DefinitionSearchWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        suite = new SuiteDatabase;
        QList<QVariantList> rows = Definitions;
        // Number i gives SICIL 1000 + i and a name padded to two digits, so 3 becomes 1003 and
        // "Nokta 03". The padding makes the order by name equal the order by number.
        for (int i = 1; i <= CheckpointCount; ++i)
            rows.append({2, 1000 + i, QStringLiteral("Nokta %1").arg(i, 2, 10, QLatin1Char('0'))});
        suite->addDefinitions(rows);
    }
    static void TearDownTestSuite() {
        delete suite;
        suite = nullptr;
    }
    void SetUp() override {
        // The earlier pointer is put back in TearDown, because the suite's database is deleted
        // later and FrZData must not go on pointing into it.
        savedData = FrZData;
        FrZData = suite->data();
    }
    void TearDown() override {
        FrZData = savedData;
        EXPECT_EQ(driver.stepsLeft(), 0);
        EXPECT_TRUE(driver.unexpected.isEmpty()) << driver.unexpected.join('\n').toStdString();
    }

    // FindDefinition with `action` done in the window while it waits.
    int find(const std::function<void(TFrBul*)>& action) {
        // Queued first because FindDefinition does not return while the window waits. The action
        // therefore has to close the window itself, by a button, a key, accept() or reject().
        driver.then<TFrBul>(action);
        return finder().FindDefinition();
    }
    DefinitionFinder& finder() { return *workspace.definitionFinder(); }

    // Reads the dataset behind the grid in its own order, so comparing the lists checks the hits
    // and their sorting together.
    static QStringList names(const TFrBul* window) {
        QStringList result;
        const Dataset* rows = window->result();
        for (int row = 0; row < rows->recordCount(); ++row)
            result.append(rows->value(row, QStringLiteral("AD")).toString());
        return result;
    }
    static QString currentName(const TFrBul* window) {
        return window->result()->fieldValue(QStringLiteral("AD")).toString();
    }
    // Key presses go in at the cursor and add to the text already there, so a test that wants a
    // new search clears the box first.
    static void type(TFrBul* window, const QString& text) {
        QTest::keyClicks(window->textEdit(), text);
    }

    static inline SuiteDatabase* suite = nullptr;
    TFrZData* savedData = nullptr;
    ModalDriver driver;
    Workspace workspace;
};

TEST_F(DefinitionSearchWindowTest, FirstShowingListsEverythingByNameWithTheTextBoxFocused) {
    // The window does not exist until the first search asks for it.
    EXPECT_EQ(finder().FrBul(), nullptr);
    const int result = find([](TFrBul* window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Kayıt Arama"));
        QStringList labels;
        for (int i = 0; i < window->fieldList()->count(); ++i)
            labels.append(window->fieldList()->itemText(i));
        EXPECT_EQ(labels, (QStringList{"Açıklama", "Adres", "ID", "İsim", "No", "Tel", "Tür"}));
        EXPECT_EQ(window->fieldList()->currentText(), QStringLiteral("İsim"));
        EXPECT_EQ(window->focusWidget(), window->textEdit());
        const QStringList all = names(window);
        // 6 named definitions and 30 checkpoints make 36 rows.
        ASSERT_EQ(all.size(), Definitions.size() + CheckpointCount);
        EXPECT_EQ(all.mid(0, 4), (QStringList{"Ali Veli", "Araç Bir", "Irmak", "KALİTE"}));
        EXPECT_EQ(all.last(), QStringLiteral("Zeytin"));
        EXPECT_EQ(currentName(window), QStringLiteral("Ali Veli"));
        // The name searched comes first, the others in their own order.
        DatasetGrid* grid = window->grid();
        EXPECT_EQ(grid->visibleFields(),
                  (QStringList{"AD", "TIP", "SICIL", "TOMID", "TEL", "ADRES", "ACIKLAMA"}));
        const Dataset* rows = window->result();
        // Widths are asked for by the field's index in the dataset, which stays the same when the
        // searched field is moved to the front on screen.
        EXPECT_EQ(grid->columnWidth(rows->fieldIndex(QStringLiteral("TIP"))), 40);
        EXPECT_EQ(grid->columnWidth(rows->fieldIndex(QStringLiteral("TOMID"))), 90);
        EXPECT_EQ(grid->columnWidth(rows->fieldIndex(QStringLiteral("ADRES"))), 150);
        EXPECT_EQ(
            grid->model()->headerData(rows->fieldIndex(QStringLiteral("SICIL")), Qt::Horizontal),
            QStringLiteral("No"));
        EXPECT_TRUE(window->okButton()->isDefault());
        EXPECT_EQ(window->okButton()->text(), QStringLiteral("&Tamam"));
        EXPECT_EQ(window->cancelButton()->text(), QStringLiteral("&Vazgeç"));
        window->cancelButton()->click();
    });
    EXPECT_EQ(result, -1);
    // Cancelling still takes the row that was current.
    EXPECT_EQ(finder().FoundSicil(), 12);
    EXPECT_EQ(finder().FoundTip(), 1);
}

TEST_F(DefinitionSearchWindowTest, TypingNarrowsTheListAndTheChosenFieldComesFirst) {
    find([](TFrBul* window) {
        type(window, QStringLiteral("ali"));
        // The text is found anywhere in the name, without regard to case and with the Turkish İ
        // matching i, so "ali" also finds KALİTE.
        EXPECT_EQ(names(window), (QStringList{"Ali Veli", "KALİTE"}));
        window->textEdit()->clear();
        window->fieldList()->setCurrentText(QStringLiteral("No"));
        type(window, QStringLiteral("12"));
        // Numbers are searched as text too: 12 is contained in 12, 112, 120 and 1012.
        EXPECT_EQ(names(window), (QStringList{"Ali Veli", "KALİTE", "Kapı", "Nokta 12"}));
        EXPECT_EQ(window->grid()->visibleFields(),
                  (QStringList{"SICIL", "TIP", "AD", "TOMID", "TEL", "ADRES", "ACIKLAMA"}));
        // Changing the field searches again with the text still in the box. No TIP contains 12, so
        // the list becomes empty.
        window->fieldList()->setCurrentText(QStringLiteral("Tür"));
        EXPECT_EQ(window->grid()->visibleFields().first(), QStringLiteral("TIP"));
        EXPECT_TRUE(names(window).isEmpty());
        window->reject();
    });
}

TEST_F(DefinitionSearchWindowTest, ListKeysInTheTextBoxMoveTheRowAndLeaveTheText) {
    find([](TFrBul* window) {
        QLineEdit* text = window->textEdit();
        type(window, QStringLiteral("a"));
        // Each name except Zeytin contains an a, which makes 35 rows.
        const int found = window->result()->recordCount();
        ASSERT_GT(found, 10);
        text->setCursorPosition(1);
        QTest::keyClick(text, Qt::Key_Down);
        QTest::keyClick(text, Qt::Key_Down);
        EXPECT_EQ(window->result()->recNo(), 2);
        QTest::keyClick(text, Qt::Key_Up);
        EXPECT_EQ(window->result()->recNo(), 1);
        // In a plain line edit End and Home would move the cursor; here they go to the last and
        // the first row.
        QTest::keyClick(text, Qt::Key_End);
        EXPECT_EQ(window->result()->recNo(), found - 1);
        QTest::keyClick(text, Qt::Key_Home);
        EXPECT_EQ(window->result()->recNo(), 0);
        QTest::keyClick(text, Qt::Key_PageDown);
        // The page depends on the grid's height, so it is measured from row 0 and not written as a
        // number. The bounds make sure that it is more than one row and ends before the last.
        const int page = window->result()->recNo();
        EXPECT_GT(page, 1);
        EXPECT_LT(page, found - 1);
        QTest::keyClick(text, Qt::Key_PageDown);
        // The second page stops at the last row: with 35 rows and a page of 20 the result is 34,
        // not 40. Two pages up then lead back to row 0.
        EXPECT_EQ(window->result()->recNo(), qMin(found - 1, 2 * page));
        QTest::keyClick(text, Qt::Key_PageUp);
        QTest::keyClick(text, Qt::Key_PageUp);
        EXPECT_EQ(window->result()->recNo(), 0);
        // The grid shows the row; the text and its cursor did not move.
        EXPECT_EQ(window->grid()->currentIndex().row(), 0);
        EXPECT_EQ(text->text(), QStringLiteral("a"));
        EXPECT_EQ(text->cursorPosition(), 1);
        window->reject();
    });
}

TEST_F(DefinitionSearchWindowTest, OkAndDoubleClickReturnTheRowCancelReturnsMinusOne) {
    // `result` is what FindDefinition returns, while `sicil` and `tip` are what the finder reports
    // afterwards. They part when the search is cancelled or finds nothing.
    struct Case {
        const char* how;
        std::function<void(TFrBul*)> close;
        int result;
        int sicil;
        int tip;
    };
    // Types a name that only one definition has, then presses `key`.
    const auto pressOnOnly = [](const char* name, Qt::Key key) {
        // Name and key are captured by value because the returned function runs later, when
        // pressOnOnly has already ended.
        return [name, key](TFrBul* window) {
            // setText replaces the text left by the case before, which the window keeps between
            // showings.
            window->textEdit()->setText(QString::fromUtf8(name));
            EXPECT_EQ(window->result()->recordCount(), 1);
            QTest::keyClick(window->textEdit(), key);
        };
    };
    const Case cases[] = {
        {"OK", pressOnOnly("Kapı", Qt::Key_Return), 120, 120, 2},
        {"Cancel", pressOnOnly("Zeytin", Qt::Key_Escape), -1, 7, 3},
        {"double click",
         [](TFrBul* w) {
             w->textEdit()->setText(QStringLiteral("Nokta"));
             DatasetGrid* grid = w->grid();
             // Row 2 of the hits for "Nokta" is "Nokta 03", hence 1003.
             const QModelIndex third =
                 grid->model()->index(2, w->result()->fieldIndex(QStringLiteral("AD")));
             // A double click is a click and then the second press.
             const QPoint at = grid->visualRect(third).center();
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
         },
         1003, 1003, 2},
        // Nothing found: OK chooses nothing (0, which callers ignore), never
        // the previous choice; FoundSicil and FoundTip keep it.
        {"OK on nothing",
         [](TFrBul* w) {
             w->textEdit()->setText(QStringLiteral("yok böyle"));
             w->okButton()->click();
         },
         0, 1003, 2},
        {"OK on a row again", pressOnOnly("Kapı", Qt::Key_Return), 120, 120, 2},
        {"Return on nothing",
         [](TFrBul* w) {
             w->textEdit()->setText(QStringLiteral("yok böyle"));
             QTest::keyClick(w->textEdit(), Qt::Key_Return);
         },
         0, 120, 2},
    };
    // The order of the cases matters. One finder serves them all, so the two that find nothing
    // expect the numbers of the case before them, first 1003 and then 120.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_EQ(find(c.close), c.result);
        EXPECT_EQ(finder().FoundSicil(), c.sicil);
        EXPECT_EQ(finder().FoundTip(), c.tip);
    }
}

TEST_F(DefinitionSearchWindowTest, TheWindowKeepsItsFieldTextAndRowBetweenShowings) {
    TFrBul* first = nullptr;
    find([&](TFrBul* window) {
        first = window;
        window->fieldList()->setCurrentText(QStringLiteral("No"));
        // Two numbers contain 03, 1003 and 1030. Down moves from the first to the second, so
        // accept() takes 1030.
        type(window, QStringLiteral("03"));
        QTest::keyClick(window->textEdit(), Qt::Key_Down);
        window->accept();
    });
    EXPECT_EQ(finder().FoundSicil(), 1030);
    // Nothing is typed or moved this time, so the result 1030 comes from the text and row that the
    // window kept.
    const int again = find([&](TFrBul* window) {
        EXPECT_EQ(window, first);
        EXPECT_EQ(window->fieldList()->currentText(), QStringLiteral("No"));
        EXPECT_EQ(window->textEdit()->text(), QStringLiteral("03"));
        EXPECT_EQ(window->grid()->visibleFields().first(), QStringLiteral("SICIL"));
        EXPECT_EQ(window->result()->recNo(), 1);
        EXPECT_EQ(window->focusWidget(), window->textEdit());
        window->accept();
    });
    EXPECT_EQ(again, 1030);
    EXPECT_EQ(finder().FrBul(), first);
}

} // namespace
