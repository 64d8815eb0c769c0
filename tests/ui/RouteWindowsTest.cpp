// The routes and drivers windows on a real embedded database: what they give
// the main window through its workspace, how typed rows reach the database
// and how the database's refusals leave the typing in place. One database for
// the suite; every test starts with empty route and driver tables.
#include "FakeReportPreview.h"
#include "ModalDriver.h"
#include "SuiteDatabase.h"
#include "core/AppConfig.h"
#include "core/AppError.h"
#include "core/AppPaths.h"
#include "storage/DatabaseSettings.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/TFrZData.h"
#include "support/TempHome.h"
#include "ui/app/Workspace.h"
#include "ui/components/DatasetFieldEdit.h"
#include "ui/components/DatasetGrid.h"
#include "ui/definitions/TFrGuzergah.h"
#include "ui/definitions/TFrSofor.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

namespace {

// Rows as another client sees them: only what was committed.
QStringList committedRows(const QString& sql) {
    // A named connection of its own leaves the program's connection and its open transaction
    // untouched.
    const QString name = QStringLiteral("route-windows-side");
    QStringList rows;
    {
        QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        side.setDatabaseName(AppConfig.VeriTabani + MainDbName);
        side.setUserName(DatabaseSettings::userName());
        side.setPassword(DatabaseSettings::password());
        // The function returns a value, so it can use the EXPECT checks but not the ASSERT ones,
        // which need a void function.
        EXPECT_TRUE(side.open()) << side.lastError().text().toStdString();
        QSqlQuery query(side);
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        // The query has to select two columns; a row of 12 and Merkez comes back as "12|Merkez".
        while (query.next())
            rows.append(query.value(0).toString() + QLatin1Char('|') + query.value(1).toString());
        side.close();
    }
    // The block above has already destroyed the query and the database handle. Removing a
    // connection while a handle still refers to it makes Qt warn and leaves the query without a
    // working connection.
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// Rows on the program's own connection, inside its open transaction.
QStringList ownRows(const QString& sql) {
    // Sharing the connection makes posted but uncommitted rows visible here, while committedRows
    // would miss them until commitMain runs.
    QSqlQuery query(FrZData->ZCon());
    EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    QStringList rows;
    while (query.next())
        rows.append(query.value(0).toString() + QLatin1Char('|') + query.value(1).toString());
    return rows;
}

// Runs a statement without committing it; windows opened later see its rows because they read
// through the same connection. A failing ASSERT leaves this helper, not the test that called it.
void runOnMain(const QString& sql) {
    QSqlQuery query(FrZData->ZCon());
    ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
}

// Each test gets a fresh workspace, data source and box driver, while the database is shared
// through the static pointers. Windows are opened through open(), typed into with type() or
// typeRow(), and checked with ownRows() or committedRows().
class RouteWindowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        suite = new SuiteDatabase;
        suiteData = suite->data();
    }
    static void TearDownTestSuite() {
        delete suite;
        suite = nullptr;
        suiteData = nullptr;
    }

    // The global has to point at the suite's data before runOnMain uses it. The commit matters
    // too: committedRows reads from outside the transaction and would otherwise still see rows an
    // earlier test committed.
    void SetUp() override {
        savedData = FrZData;
        FrZData = suiteData;
        workspace.setActiveDataSource(&source);
        runOnMain(QStringLiteral("DELETE FROM GUZERGAH"));
        runOnMain(QStringLiteral("DELETE FROM SOFOR"));
        FrZData->commitMain();
    }
    // Windows still open are deleted while the workspace, the source and the suite's data are in
    // place. After a close the workspace returns null, and deleting null does nothing.
    void TearDown() override {
        delete workspace.window<TFrGuzergah>();
        delete workspace.window<TFrSofor>();
        FrZData = savedData;
        EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join('\n').toStdString();
        // A step left over means a box that the test announced never appeared.
        EXPECT_EQ(boxes.stepsLeft(), 0);
    }

    // Opens a window the way the main window does: the workspace's single
    // window of its kind, shown, deleted when closed.
    template <class Window> Window* open() {
        auto* window = workspace.singleWindow<Window>([] { return new Window; });
        // The workspace must be set before show(), because showing the window is what publishes
        // its table there.
        window->setWorkspace(&workspace);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return window;
    }
    // What another window set before: its search, a preview and its report.
    void setOthersState() {
        // The handler does nothing when called but still counts as set, so a window that fails to
        // clear it is noticed.
        workspace.setSearchHandler(&other, [](QObject*) {});
        workspace.setActivePreview(&preview, report);
    }
    // Key presses carrying the text, so Turkish letters are typed like any other.
    static void type(DatasetFieldEdit* edit, const QString& text) {
        // With everything selected, the first key replaces the old text. An empty text sends no
        // key at all, which leaves the number of a fresh insert unset.
        edit->selectAll();
        for (const QChar letter : text) {
            // The edit takes the letter from the event's text, so the key code may stay unknown.
            // sendEvent returns after the press is handled, including any modal box it opened.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QCoreApplication::sendEvent(edit, &press);
        }
    }
    // TFrSofor derives from TFrGuzergah, so this serves the drivers window as well. The row is
    // typed but not posted.
    static void typeRow(TFrGuzergah* window, const QString& number, const QString& name) {
        type(window->numberEdit(), number);
        type(window->nameEdit(), name);
    }

    static inline SuiteDatabase* suite = nullptr;
    static inline TFrZData* suiteData = nullptr;

    ModalDriver boxes; // an error box no test step expects is reported, not waited on
    Workspace workspace;
    DataSource source;
    // Stands for the other window as the owner of a search handler.
    QObject other;
    FakeReportPreview preview{2};
    // An empty report is enough, since the tests compare the active report with null and do not
    // read it.
    std::shared_ptr<const ReportDocument> report = std::make_shared<const ReportDocument>(
        QStringLiteral("Rapor"), ReportDocument::kDefaultTag, PreparedReport{});
    TFrZData* savedData = nullptr;
};

// The foreign search, preview and report are set before the window opens, so that the null checks
// prove they were cleared and not merely never set.
TEST_F(RouteWindowsTest, ShowingAndActivatingPublishTheTableAndClearTheOthersState) {
    setOthersState();
    TFrGuzergah* window = open<TFrGuzergah>();
    EXPECT_EQ(source.dataset(), window->table());
    EXPECT_TRUE(window->table()->isOpen());
    EXPECT_FALSE(workspace.SearchHandler());
    EXPECT_EQ(workspace.ActivePreview(), nullptr);
    EXPECT_EQ(workspace.ActiveReport(), nullptr);

    // Another window took over; activating this one takes everything back.
    Dataset otherTable(Dataset::Kind::Table);
    source.setDataset(&otherTable);
    setOthersState();
    // Called directly, so the result does not depend on the platform really activating the window.
    window->FormActivate();
    EXPECT_EQ(source.dataset(), window->table());
    EXPECT_FALSE(workspace.SearchHandler());
    EXPECT_EQ(workspace.ActivePreview(), nullptr);
    EXPECT_EQ(workspace.ActiveReport(), nullptr);
}

TEST_F(RouteWindowsTest, ClosingTakesBackWhatTheWindowSet) {
    // A QPointer turns null when its object is destroyed, which lets the test ask about the window
    // after it is gone.
    QPointer<TFrGuzergah> window = open<TFrGuzergah>();
    Dataset* table = window->table();
    QPointer<Dataset> tablePointer = table;
    EXPECT_TRUE(window->close());
    // At this point the window object still exists, since its deletion is only scheduled; the
    // source and the workspace must let go of it already.
    EXPECT_EQ(source.dataset(), nullptr);
    EXPECT_EQ(workspace.window<TFrGuzergah>(), nullptr) << "forgotten before it is freed";
    QTest::qWait(0);
    // Deleting on close goes through a deferred delete event, which ordinary event processing may
    // leave queued outside the main loop. Sending it explicitly makes the deletion happen here;
    // the table goes with its window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(tablePointer.isNull());

    // A closing window leaves another window's dataset and search alone.
    TFrSofor* drivers = open<TFrSofor>();
    Dataset otherTable(Dataset::Kind::Table);
    // The source is switched after the drivers window published its own table, so the close finds
    // a dataset there that is not its own.
    source.setDataset(&otherTable);
    bool searched = false;
    workspace.setSearchHandler(&other, [&searched](QObject*) { searched = true; });
    EXPECT_TRUE(drivers->table()->isOpen());
    EXPECT_TRUE(drivers->close());
    EXPECT_EQ(workspace.window<TFrSofor>(), nullptr);
    EXPECT_EQ(source.dataset(), &otherTable);
    ASSERT_TRUE(workspace.SearchHandler());
    // Handlers cannot be compared, so it is called: the flag proves that the surviving handler is
    // the one set above.
    workspace.SearchHandler()(nullptr);
    EXPECT_TRUE(searched);
}

TEST_F(RouteWindowsTest, ClosingClosesTheDatasets) {
    TFrGuzergah* window = open<TFrGuzergah>();
    // Without deletion on close the window outlives close() and its table and edits can be
    // examined; the unique_ptr below frees it instead.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TFrGuzergah> owner(window);
    EXPECT_FALSE(window->numberEdit()->isReadOnly());
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->table()->isOpen());
    EXPECT_EQ(workspace.window<TFrGuzergah>(), nullptr);
    // The edits were writable before the close, so it is the closed table that makes them
    // read-only.
    EXPECT_TRUE(window->numberEdit()->isReadOnly());
    EXPECT_TRUE(window->nameEdit()->isReadOnly());
}

TEST_F(RouteWindowsTest, DestroyedWithoutCloseLeavesNoPointerBehind) {
    TFrSofor* window = open<TFrSofor>();
    ASSERT_EQ(source.dataset(), window->table());
    // No close event runs here, so the destruction itself has to clear both the workspace's and
    // the source's pointer.
    delete window;
    EXPECT_EQ(workspace.window<TFrSofor>(), nullptr);
    EXPECT_EQ(source.dataset(), nullptr);
}

// One window kind with the texts expected of it. The caller owns what make returns, as a
// TFrGuzergah even when it is a TFrSofor; QObject's virtual destructor makes deleting it that way
// correct.
struct WindowCase {
    const char* name;
    std::function<TFrGuzergah*()> make;
    QString caption;
    QString table;
    QString nameLabel;
    QString nameTitle;
};

TEST_F(RouteWindowsTest, RoutesAndDriversShowTheirOwnTexts) {
    const WindowCase cases[] = {
        {"routes", [] { return new TFrGuzergah; }, QStringLiteral("Güzergah Tanımlar"),
         QStringLiteral("GUZERGAH"), QStringLiteral("Güzergah :"), QStringLiteral("Ad")},
        {"drivers", []() -> TFrGuzergah* { return new TFrSofor; },
         QStringLiteral("Şoför Tanımları"), QStringLiteral("SOFOR"), QStringLiteral("İsim :"),
         QStringLiteral("İsim")},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // These windows get no workspace, so showing one also has to work without it.
        std::unique_ptr<TFrGuzergah> window(c.make());
        window->show();
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(window->table()->tableName(), c.table);
        EXPECT_EQ(window->table()->tag(), 0);
        QStringList labels;
        for (QLabel* label : window->findChildren<QLabel*>())
            labels.append(label->text());
        EXPECT_EQ(labels, (QStringList{QStringLiteral("No :"), c.nameLabel}));
        // Seven characters would let 99999 through, so the length does not keep the number within
        // the column; the range check in NumberEditTakesOnlyNumbersTheColumnCanHold covers that.
        EXPECT_EQ(window->numberEdit()->maxLength(), 7);

        QStringList titles;
        const QHeaderView* header = window->grid()->horizontalHeader();
        // Walking visual positions and skipping hidden columns gives the titles as they appear
        // from left to right, whatever the order of the fields in the table.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (!window->grid()->isColumnHidden(column))
                titles.append(
                    window->grid()->model()->headerData(column, Qt::Horizontal).toString());
        }
        EXPECT_EQ(titles, (QStringList{QStringLiteral("No"), c.nameTitle}));
        EXPECT_EQ(window->grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
}

TEST_F(RouteWindowsTest, TypedRouteIsStored) {
    TFrGuzergah* window = open<TFrGuzergah>();
    window->table()->insert(); // the navigator's "Ekle"
    typeRow(window, QStringLiteral("12"), QStringLiteral("Merkez"));
    EXPECT_EQ(window->table()->state(), Dataset::State::Insert);
    window->table()->post(); // "Kaydet"
    // Read on the program's own connection, because a post leaves the row in the open transaction.
    EXPECT_EQ(ownRows(QStringLiteral("SELECT GNO, AD FROM GUZERGAH")),
              QStringList{QStringLiteral("12|Merkez")});
    EXPECT_EQ(window->grid()->model()->rowCount(), 1);
}

// A refused post throws AppError and must leave the dataset in Insert with both texts unchanged,
// so the operator can correct them and post again.
TEST_F(RouteWindowsTest, RefusedRouteKeepsTheTypingAndTheInsert) {
    runOnMain(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (5, 'Eski')"));
    struct Case {
        const char* name;
        QString number;
        QString serverText; // a piece of the database's own message
    };
    const Case cases[] = {
        {"existing number", QStringLiteral("5"), QStringLiteral("GUZERGAH_PRIMARY")},
        {"missing number", QString(), QStringLiteral("GNO")},
    };
    TFrGuzergah* window = open<TFrGuzergah>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->table()->insert();
        typeRow(window, c.number, QStringLiteral("Yeni"));
        try {
            window->table()->post();
            ADD_FAILURE() << "the post was accepted";
        } catch (const AppError& error) {
            // The message names the violated key for the repeated 5 and the column for the missing
            // number, so each case is refused for its own reason.
            EXPECT_TRUE(error.message().contains(c.serverText)) << error.message().toStdString();
        }
        EXPECT_EQ(window->table()->state(), Dataset::State::Insert);
        EXPECT_EQ(window->numberEdit()->text(), c.number);
        EXPECT_EQ(window->nameEdit()->text(), QStringLiteral("Yeni"));
        // Dropping the refused row lets the next case begin with a fresh insert and keeps it out
        // of the final check.
        window->table()->cancel();
    }
    EXPECT_EQ(ownRows(QStringLiteral("SELECT GNO, AD FROM GUZERGAH")),
              QStringList{QStringLiteral("5|Eski")});
}

// Closing posts the pending row. When the database refuses it, the error is shown in a box instead
// of thrown, and the close is called off with everything still published.
TEST_F(RouteWindowsTest, ClosingWithARefusedRowShowsTheErrorAndKeepsTheWindow) {
    runOnMain(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (5, 'Eski')"));
    TFrGuzergah* window = open<TFrGuzergah>();
    window->table()->insert();
    typeRow(window, QStringLiteral("5"), QStringLiteral("Yeni"));
    QString shown;
    // The step is queued before the close, because the box is modal and close() does not return
    // until it is answered.
    boxes.then<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(shown.contains(QStringLiteral("GUZERGAH_PRIMARY"))) << shown.toStdString();
    EXPECT_EQ(workspace.window<TFrGuzergah>(), window);
    EXPECT_EQ(source.dataset(), window->table());
    EXPECT_EQ(window->table()->state(), Dataset::State::Insert);
    EXPECT_EQ(window->numberEdit()->text(), QStringLiteral("5"));
}

// SOFOR accepts a repeated number, so both rows carry 3. Changing one must not touch the other,
// which an update selecting by number alone would do.
TEST_F(RouteWindowsTest, DriversMayShareANumberAndAreChangedOneByOne) {
    TFrSofor* window = open<TFrSofor>();
    for (const QString& name : {QStringLiteral("Ali"), QStringLiteral("Veli")}) {
        window->table()->append();
        typeRow(window, QStringLiteral("3"), name);
        window->table()->post();
    }
    window->table()->last();
    EXPECT_EQ(window->nameEdit()->text(), QStringLiteral("Veli"));
    type(window->nameEdit(), QStringLiteral("Veli Can")); // typing into a browsed row edits it
    EXPECT_EQ(window->table()->state(), Dataset::State::Edit);
    window->table()->post();
    // The numbers are equal, so sorting by name is what gives the rows a fixed order.
    EXPECT_EQ(ownRows(QStringLiteral("SELECT SNO, AD FROM SOFOR ORDER BY AD")),
              (QStringList{QStringLiteral("3|Ali"), QStringLiteral("3|Veli Can")}));
}

TEST_F(RouteWindowsTest, GridAndEditsFollowTheCurrentRowBothWays) {
    runOnMain(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (1, 'Bir')"));
    runOnMain(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (2, 'İki')"));
    runOnMain(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (3, 'Üç')"));
    TFrGuzergah* window = open<TFrGuzergah>();
    // Sorting by number ties positions to rows: 1, 2 and 3 stand at rows 0, 1 and 2.
    window->table()->setSort(QStringLiteral("GNO"));
    DatasetGrid* grid = window->grid();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->currentIndex().row(), 0);

    window->table()->last();
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(window->numberEdit()->text(), QStringLiteral("3"));
    window->table()->prior();
    EXPECT_EQ(grid->currentIndex().row(), 1);
    // Moving from row 2 to row 1 must carry the selection along, not add to it.
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);

    const QModelIndex first = grid->model()->index(0, grid->horizontalHeader()->logicalIndex(0));
    // Views take their mouse events on the viewport, and visualRect gives coordinates within it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
    EXPECT_EQ(window->table()->recNo(), 0);
    EXPECT_EQ(window->numberEdit()->text(), QStringLiteral("1"));
    EXPECT_EQ(window->nameEdit()->text(), QStringLiteral("Bir"));

    // A row being typed is saved when the operator clicks another row.
    type(window->nameEdit(), QStringLiteral("Birinci"));
    const QModelIndex third = grid->model()->index(2, grid->horizontalHeader()->logicalIndex(0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(third).center());
    EXPECT_EQ(window->table()->recNo(), 2);
    // The click posted the row with "Birinci" before moving from record 0 to record 2, so no edit
    // is left pending.
    EXPECT_EQ(window->table()->state(), Dataset::State::Browse);
    EXPECT_EQ(ownRows(QStringLiteral("SELECT GNO, AD FROM GUZERGAH WHERE GNO = 1")),
              QStringList{QStringLiteral("1|Birinci")});
}

// The database driver would wrap 99999 into -31073 in the SMALLINT column.
TEST_F(RouteWindowsTest, ClickingAwayFromARefusedRowShowsTheErrorAndStaysOnIt) {
    runOnMain(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (1, 'Bir')"));
    runOnMain(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (2, 'Iki')"));
    TFrGuzergah* window = open<TFrGuzergah>();
    window->table()->setSort(QStringLiteral("GNO"));
    DatasetGrid* grid = window->grid();
    // Row 0 holds number 1; retyping it as 2 clashes with row 1 as soon as it is posted.
    type(window->numberEdit(), QStringLiteral("2"));
    QString shown;
    boxes.then<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    const QModelIndex second = grid->model()->index(1, grid->horizontalHeader()->logicalIndex(0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(second).center());
    EXPECT_TRUE(shown.contains(QStringLiteral("GUZERGAH_PRIMARY"))) << shown.toStdString();
    // The refused post stops the move: the table stays on record 0 and the grid's current row goes
    // back to match.
    EXPECT_EQ(window->table()->recNo(), 0);
    EXPECT_EQ(window->table()->state(), Dataset::State::Edit);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(window->numberEdit()->text(), QStringLiteral("2"));
}

TEST_F(RouteWindowsTest, NumberEditTakesOnlyNumbersTheColumnCanHold) {
    TFrSofor* window = open<TFrSofor>();
    window->table()->insert();
    // The letter is dropped and the digits join to 12. The field already holds 12 without a post,
    // as it follows the typing.
    type(window->numberEdit(), QStringLiteral("1a2"));
    EXPECT_EQ(window->numberEdit()->text(), QStringLiteral("12"));
    EXPECT_EQ(window->table()->fieldValue(QStringLiteral("SNO")).toInt(), 12);

    QString shown;
    boxes.then<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    // The keys build 9, 99, 999 and 9999, all within 32767. The fifth would make 99999, so it is
    // refused with one box, and the edit and the field keep 9999.
    type(window->numberEdit(), QStringLiteral("99999"));
    EXPECT_EQ(shown, QStringLiteral("0 ile 32767 arasında bir sayı giriniz."));
    EXPECT_EQ(window->numberEdit()->text(), QStringLiteral("9999"));
    EXPECT_EQ(window->table()->fieldValue(QStringLiteral("SNO")).toInt(), 9999);
}

TEST_F(RouteWindowsTest, TypedRowsAreStoredByTheClosingCommit) {
    TFrGuzergah* window = open<TFrGuzergah>();
    window->table()->insert();
    typeRow(window, QStringLiteral("7"), QStringLiteral("Kayıtlı"));
    window->table()->post();
    // Typed and never saved: closing the window saves it.
    window->table()->insert();
    typeRow(window, QStringLiteral("8"), QStringLiteral("Açık"));
    EXPECT_TRUE(window->close());
    // Closing posted row 8 but did not commit, so another client sees neither row yet.
    EXPECT_TRUE(committedRows(QStringLiteral("SELECT GNO, AD FROM GUZERGAH")).isEmpty());

    // One commit makes both rows visible outside, the one posted by hand and the one posted by the
    // close.
    FrZData->commitMain();
    EXPECT_EQ(committedRows(QStringLiteral("SELECT GNO, AD FROM GUZERGAH ORDER BY GNO")),
              (QStringList{QStringLiteral("7|Kayıtlı"), QStringLiteral("8|Açık")}));
}

} // namespace
