/*
 * Drives Dataset, the editable row set behind the program's windows, and its table model against a
 * fresh database. A change goes into an edit buffer, post() writes it into the main connection's
 * open transaction, and commitMain() makes it visible to other clients. The tests therefore
 * compare three views: the dataset's own rows, SQL on the main connection, and a side connection.
 * They cover navigation, failed posts, rows without a key, cancelling, closing, refreshing, the
 * order of signals, value checks, filters, Turkish text, read-only queries and the model's link
 * with the current row.
 */
#include "StorageFixture.h"

#include "core/AppError.h"
#include "storage/Dataset.h"
#include "storage/DatasetTableModel.h"

#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QString Routes = QStringLiteral("GUZERGAH");
const QString Drivers = QStringLiteral("SOFOR");

// A fresh main database with datasets on its route and driver tables.
class DatasetEditingTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        openDatabases();
    }

    // Rows written in ZCon's open transaction, as another window would.
    void addRows(const QString& table, const std::vector<std::pair<QVariant, QVariant>>& rows) {
        // Writes with plain SQL past any dataset, so one that is already open shows these rows
        // only after it reads again. A table other than Routes gets the driver column. A failing
        // ASSERT leaves only this helper, and the calling test goes on.
        for (const auto& [number, name] : rows) {
            QSqlQuery query(data().ZCon());
            const QString column = table == Routes ? QStringLiteral("GNO") : QStringLiteral("SNO");
            query.prepare(
                QStringLiteral("INSERT INTO %1 (%2, AD) VALUES (?, ?)").arg(table, column));
            query.addBindValue(number);
            query.addBindValue(name);
            ASSERT_TRUE(query.exec()) << table.toStdString();
        }
    }

    // Returns an open dataset standing on its first row, if there is one. The caller owns it, and
    // destroying it ends its use of the connection.
    std::unique_ptr<Dataset> table(const QString& name, const QString& sort = QString()) {
        auto dataset = std::make_unique<Dataset>(Dataset::Kind::Table);
        dataset->setTableName(name);
        dataset->setConnection(data().ZCon());
        dataset->setSort(sort);
        dataset->open();
        return dataset;
    }

    // Shows what the dataset holds, in its own order and with its filter applied, a row being
    // edited included.
    QStringList names(Dataset& dataset) {
        QStringList result;
        for (int row = 0; row < dataset.recordCount(); ++row)
            result.append(dataset.value(row, QStringLiteral("AD")).toString());
        return result;
    }

    // Asks the database past the dataset. It also finds rows that were posted but not committed
    // yet, so tests can check a post without a commit.
    QStringList storedNames(const QString& sql) {
        QStringList result;
        for (const QVariant& value : mainColumn(sql))
            result.append(value.toString());
        return result;
    }
};

// Moves: F first, L last, N next, P prior, digit setRecNo.
struct NavigationCase {
    int rows;
    const char* moves;
    // Counted from 0; -1 means there is no row.
    int recNo;
    bool bof;
    bool eof;
};

TEST_F(DatasetEditingTest, NavigationSetsTheCurrentRowAndBofEof) {
    // Reaching an end row does not set the flag; trying to go past it does. With three rows "NN"
    // stands on row 2 with eof false, and only the third N sets it. first() and last() set their
    // flag at once. With one row "LP" cannot move, so the prior sets bof and clears the eof that
    // last() had set.
    const NavigationCase cases[] = {
        {3, "", 0, true, false},     {3, "N", 1, false, false},  {3, "NN", 2, false, false},
        {3, "NNN", 2, false, true},  {3, "L", 2, false, true},   {3, "LP", 1, false, false},
        {3, "P", 0, true, false},    {3, "NP", 0, false, false}, {3, "NPP", 0, true, false},
        {3, "LF", 0, true, false},   {3, "LN", 2, false, true},  {3, "1", 1, false, false},
        {3, "LNP", 1, false, false}, {1, "", 0, true, false},    {1, "N", 0, false, true},
        {1, "L", 0, false, true},    {1, "LP", 0, true, false},  {0, "", -1, true, true},
        {0, "N", -1, true, true},    {0, "P", -1, true, true},   {0, "L", -1, true, true},
        {0, "F", -1, true, true},
    };
    addRows(Routes,
            {{1, QStringLiteral("Bir")}, {2, QStringLiteral("İki")}, {3, QStringLiteral("Üç")}});
    for (const NavigationCase& c : cases) {
        std::unique_ptr<Dataset> routes = table(Routes, QStringLiteral("GNO"));
        // The table always has three rows; the filter makes the wanted count: GNO 1 gives one row,
        // clearing it gives three, and 99 matches none.
        routes->setFilter(QStringLiteral("GNO"), 1);
        if (c.rows == 3)
            routes->clearFilter();
        if (c.rows == 0)
            routes->setFilter(QStringLiteral("GNO"), 99);
        ASSERT_EQ(routes->recordCount(), c.rows);
        for (const char* move = c.moves; *move; ++move) {
            switch (*move) {
            case 'F':
                routes->first();
                break;
            case 'L':
                routes->last();
                break;
            case 'N':
                routes->next();
                break;
            case 'P':
                routes->prior();
                break;
            default:
                // Turns the digit into a row number, so "1" goes to the second row.
                routes->setRecNo(*move - '0');
            }
        }
        const std::string label = std::to_string(c.rows) + " rows, moves \"" + c.moves + '"';
        EXPECT_EQ(routes->recNo(), c.recNo) << label;
        EXPECT_EQ(routes->bof(), c.bof) << label;
        EXPECT_EQ(routes->eof(), c.eof) << label;
        EXPECT_EQ(routes->isEmpty(), c.rows == 0) << label;
    }
}

TEST_F(DatasetEditingTest, InsertedRouteIsSeenByAnotherClientAfterTheCommit) {
    addRows(Routes, {{1, QStringLiteral("Bir")}, {3, QStringLiteral("Üç")}});
    std::unique_ptr<Dataset> routes = table(Routes, QStringLiteral("GNO"));
    // Goes to the second row, because insert() puts the new row before the current one: it takes
    // position 1 and "Üç" moves to 2.
    routes->next();
    routes->insert();
    EXPECT_EQ(routes->state(), Dataset::State::Insert);
    EXPECT_EQ(routes->recNo(), 1);
    EXPECT_EQ(routes->recordCount(), 3);
    EXPECT_TRUE(routes->fieldValue(QStringLiteral("GNO")).isNull());
    // The number is given as text, as an edit field would deliver it, and has to be converted for
    // the numeric column.
    routes->setFieldValue(QStringLiteral("GNO"), QStringLiteral("2"));
    routes->setFieldValue(QStringLiteral("AD"), QStringLiteral("İkinci güzergâh"));
    routes->post();
    EXPECT_EQ(routes->state(), Dataset::State::Browse);
    EXPECT_EQ(names(*routes), (QStringList{QStringLiteral("Bir"), QStringLiteral("İkinci güzergâh"),
                                           QStringLiteral("Üç")}));

    SideConnection side(mainDbPath());
    const QString count = QStringLiteral("SELECT COUNT(*) FROM GUZERGAH WHERE GNO = 2");
    // The posted row is still in the main connection's open transaction, so another client must
    // not count it.
    EXPECT_EQ(side.scalar(count).toInt(), 0) << "visible before the commit";
    data().commitMain();
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT AD FROM GUZERGAH WHERE GNO = 2")).toString(),
              QStringLiteral("İkinci güzergâh"));
}

// A route saved with a number that exists or with none: the server's message, and
// the window stays in edit with what was typed.
TEST_F(DatasetEditingTest, FailedPostKeepsTheStateAndTheTypedValues) {
    struct Case {
        const char* name;
        bool editExisting;
        QVariant number;
        QString serverText;
    };
    // Both ways into the edit buffer meet both server checks, the duplicate key and the missing
    // number. Empty text in a numeric field counts as no value, so that case fails like the one
    // with NULL.
    const Case cases[] = {
        {"insert with an existing number", false, 1, QStringLiteral("PRIMARY or UNIQUE KEY")},
        {"insert without a number", false, QVariant(), QStringLiteral("GNO")},
        {"edit to an existing number", true, 1, QStringLiteral("PRIMARY or UNIQUE KEY")},
        {"edit to no number", true, QStringLiteral(""), QStringLiteral("GNO")},
    };
    addRows(Routes, {{1, QStringLiteral("Bir")}, {2, QStringLiteral("İki")}});
    for (const Case& c : cases) {
        std::unique_ptr<Dataset> routes = table(Routes, QStringLiteral("GNO"));
        if (c.editExisting) {
            routes->last();
            routes->edit();
        } else {
            routes->append();
        }
        // Insert or Edit, depending on the case; the failed post must leave exactly this state.
        const Dataset::State state = routes->state();
        routes->setFieldValue(QStringLiteral("GNO"), c.number);
        routes->setFieldValue(QStringLiteral("AD"), QStringLiteral("Çarşı yolu"));
        try {
            routes->post();
            ADD_FAILURE() << c.name << ": posted";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Kayıt kaydedilemedi: ")))
                << c.name << ": " << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(c.serverText))
                << c.name << ": " << error.message().toStdString();
        }
        EXPECT_EQ(routes->state(), state) << c.name;
        EXPECT_EQ(routes->fieldValue(QStringLiteral("AD")).toString(), QStringLiteral("Çarşı yolu"))
            << c.name;
        // Moving away tries the post again and fails the same way.
        EXPECT_THROW(routes->first(), AppError) << c.name;
        EXPECT_EQ(routes->state(), state) << c.name;

        // Correcting only the number is enough: the name typed before the failures is still in the
        // buffer and is posted with it.
        routes->setFieldValue(QStringLiteral("GNO"), 5);
        routes->post();
        EXPECT_EQ(storedNames(QStringLiteral("SELECT AD FROM GUZERGAH WHERE GNO = 5")),
                  QStringList{QStringLiteral("Çarşı yolu")})
            << c.name;
        // Back to the two rows for the next case.
        routes->remove();
        // An edit case turned row 2 into row 5 and then removed it, so row 2 has to be written
        // again. An insert case only removed its extra row.
        if (c.editExisting)
            addRows(Routes, {{2, QStringLiteral("İki")}});
    }
    EXPECT_EQ(storedNames(QStringLiteral("SELECT AD FROM GUZERGAH ORDER BY GNO")),
              (QStringList{QStringLiteral("Bir"), QStringLiteral("İki")}));
}

// SOFOR has no key: two drivers may share a number, even a whole row.
TEST_F(DatasetEditingTest, RowsWithoutKeyAreChangedAndDeletedOneAtATime) {
    // Two identical rows, a third with the same number and one without a name, so a search by
    // values alone would match two rows for "Ali".
    addRows(Drivers, {{7, QStringLiteral("Ali")},
                      {7, QStringLiteral("Ali")},
                      {7, QStringLiteral("Veli")},
                      {8, QVariant()}});
    std::unique_ptr<Dataset> drivers = table(Drivers, QStringLiteral("SNO, AD"));
    // Stands on the second of the two equal rows. Assigning a field in browse state starts the
    // edit by itself, and the post must change one "Ali" and leave the other.
    drivers->setRecNo(1);
    drivers->setFieldValue(QStringLiteral("AD"), QStringLiteral("Ayşe"));
    drivers->post();
    const QString stored = QStringLiteral("SELECT COALESCE(AD, '-') FROM SOFOR ORDER BY SNO, AD");
    EXPECT_EQ(storedNames(stored), (QStringList{QStringLiteral("Ali"), QStringLiteral("Ayşe"),
                                                QStringLiteral("Veli"), QStringLiteral("-")}));

    drivers->last(); // the driver without a name: found through IS NULL
    drivers->setFieldValue(QStringLiteral("AD"), QStringLiteral("Ömer"));
    drivers->post();
    EXPECT_EQ(storedNames(QStringLiteral("SELECT AD FROM SOFOR WHERE SNO = 8")),
              QStringList{QStringLiteral("Ömer")});

    addRows(Drivers, {{7, QStringLiteral("Ali")}});
    // The row just added by SQL is unknown to the dataset until it reads again; then there are
    // five rows with two equal ones in front.
    drivers->refresh();
    drivers->first();
    EXPECT_TRUE(drivers->remove());
    EXPECT_EQ(storedNames(stored), (QStringList{QStringLiteral("Ali"), QStringLiteral("Ayşe"),
                                                QStringLiteral("Veli"), QStringLiteral("Ömer")}));
    // One of five rows is gone, and the current row is now the other "Ali", which moved up to the
    // first position.
    EXPECT_EQ(drivers->recordCount(), 4);
    EXPECT_EQ(drivers->fieldValue(QStringLiteral("AD")).toString(), QStringLiteral("Ali"));
}

// A row changed or deleted by someone else since it was read is not found again.
TEST_F(DatasetEditingTest, RowChangedElsewhereIsReportedNotSilentlyLost) {
    addRows(Drivers, {{7, QStringLiteral("Ali")}});
    std::unique_ptr<Dataset> drivers = table(Drivers);
    // Changes the row behind the dataset's back; the dataset still holds "Ali" as the value it
    // read.
    ASSERT_TRUE(QSqlQuery(data().ZCon()).exec(QStringLiteral("UPDATE SOFOR SET AD = 'Can'")));
    drivers->setFieldValue(QStringLiteral("AD"), QStringLiteral("Ayşe"));
    EXPECT_THROW(drivers->post(), AppError);
    EXPECT_EQ(drivers->state(), Dataset::State::Edit);
    // Drops the typed name and goes back to browsing, so that the remove below is tried with the
    // old values and not as part of the edit.
    drivers->cancel();
    EXPECT_THROW(drivers->remove(), AppError);
    // Neither failed attempt may touch the other user's value.
    EXPECT_EQ(storedNames(QStringLiteral("SELECT AD FROM SOFOR")),
              QStringList{QStringLiteral("Can")});
}

TEST_F(DatasetEditingTest, CancelRestoresTheRowAndTheRows) {
    addRows(Routes, {{1, QStringLiteral("Bir")}, {2, QStringLiteral("İki")}});
    std::unique_ptr<Dataset> routes = table(Routes, QStringLiteral("GNO"));
    routes->setFieldValue(QStringLiteral("AD"), QStringLiteral("Değişti"));
    // value() reads the edit buffer for the row being edited, so the change shows before any post.
    EXPECT_EQ(routes->value(0, QStringLiteral("AD")).toString(), QStringLiteral("Değişti"));
    routes->cancel();
    EXPECT_EQ(routes->state(), Dataset::State::Browse);
    EXPECT_EQ(routes->fieldValue(QStringLiteral("AD")).toString(), QStringLiteral("Bir"));

    // The cancelled insert stood at position 1, before "İki". Removing it moves "İki" back to 1,
    // so the current row number stays the same.
    routes->last();
    routes->insert();
    routes->setFieldValue(QStringLiteral("GNO"), 9);
    routes->cancel();
    EXPECT_EQ(routes->recordCount(), 2);
    EXPECT_EQ(routes->recNo(), 1);
    EXPECT_EQ(routes->fieldValue(QStringLiteral("AD")).toString(), QStringLiteral("İki"));
    EXPECT_EQ(storedNames(QStringLiteral("SELECT AD FROM GUZERGAH ORDER BY GNO")),
              (QStringList{QStringLiteral("Bir"), QStringLiteral("İki")}));

    // An insert left without typing anything is dropped, not posted; a grid click
    // on a row below it still lands on the row clicked.
    routes->first();
    routes->insert();
    // The new row stands at 0, so position 1 means "Bir". Dropping the empty row moves "Bir" up to
    // 0, and the dataset has to end on that row and not on what is at position 1 afterwards.
    routes->setRecNo(1);
    EXPECT_EQ(routes->recordCount(), 2);
    EXPECT_EQ(routes->state(), Dataset::State::Browse);
    EXPECT_EQ(routes->fieldValue(QStringLiteral("AD")).toString(), QStringLiteral("Bir"));
}

TEST_F(DatasetEditingTest, ClosingPostsAChangedRow) {
    addRows(Routes, {{1, QStringLiteral("Bir")}, {2, QStringLiteral("İki")}});
    std::unique_ptr<Dataset> routes = table(Routes, QStringLiteral("GNO"));
    routes->setFieldValue(QStringLiteral("AD"), QStringLiteral("Kapanırken"));
    // close() posts a pending change first, so the edit is stored without an explicit post().
    routes->close();
    EXPECT_FALSE(routes->isOpen());
    EXPECT_EQ(storedNames(QStringLiteral("SELECT AD FROM GUZERGAH WHERE GNO = 1")),
              QStringList{QStringLiteral("Kapanırken")});

    // A row the server refuses keeps the window open with what was typed...
    routes->open();
    // Number 2 belongs to the other row, so the post made by close() fails on the key.
    routes->setFieldValue(QStringLiteral("GNO"), 2);
    EXPECT_THROW(routes->close(), AppError);
    EXPECT_TRUE(routes->isOpen());
    EXPECT_EQ(routes->state(), Dataset::State::Edit);
    // ...but a connection going away closes it anyway.
    Dataset::closeAllOn(data().ZCon().connectionName());
    // With the connection going away, a row that cannot be posted must not block the closing or
    // raise an error.
    EXPECT_FALSE(routes->isOpen());
}

TEST_F(DatasetEditingTest, RefreshStaysOnTheRowByItsKey) {
    addRows(Routes, {{1, QStringLiteral("Cami")}, {2, QStringLiteral("Dere")}});
    // Sorted by name and not by key, so new rows can land in front of the current one.
    std::unique_ptr<Dataset> routes = table(Routes, QStringLiteral("AD"));
    routes->last();
    ASSERT_EQ(routes->fieldValue(QStringLiteral("GNO")).toInt(), 2);
    addRows(Routes, {{3, QStringLiteral("Bahçe")}, {4, QStringLiteral("Ağaç")}});
    routes->refresh();
    EXPECT_EQ(routes->recordCount(), 4);
    // The order is now Ağaç, Bahçe, Cami, Dere. The row with GNO 2 moved from position 1 to 3, and
    // the dataset followed it by its key.
    EXPECT_EQ(routes->recNo(), 3);
    EXPECT_EQ(routes->fieldValue(QStringLiteral("GNO")).toInt(), 2);

    // The current row gone: the same position, within the rows left.
    ASSERT_TRUE(
        QSqlQuery(data().ZCon()).exec(QStringLiteral("DELETE FROM GUZERGAH WHERE GNO = 2")));
    routes->refresh();
    // Position 3 no longer exists among the three rows left, so the last one, 2, is taken.
    EXPECT_EQ(routes->recNo(), 2);
    EXPECT_EQ(routes->fieldValue(QStringLiteral("AD")).toString(), QStringLiteral("Cami"));
}

TEST_F(DatasetEditingTest, EventsComeInOrderAndBeforeDeleteCanKeepTheRow) {
    addRows(Routes, {{1, QStringLiteral("Bir")}});
    std::unique_ptr<Dataset> routes = table(Routes);
    QStringList events;
    bool allowDelete = false;
    Dataset* d = routes.get();
    QObject::connect(d, &Dataset::afterInsert, [&] { events << QStringLiteral("afterInsert"); });
    QObject::connect(d, &Dataset::afterPost, [&] { events << QStringLiteral("afterPost"); });
    QObject::connect(d, &Dataset::afterDelete, [&] { events << QStringLiteral("afterDelete"); });
    QObject::connect(d, &Dataset::afterScroll,
                     [&] { events << QStringLiteral("afterScroll %1").arg(d->recNo()); });
    // The handler answers through the reference. The signal must therefore reach it directly,
    // before the delete goes on, and false keeps the row.
    QObject::connect(d, &Dataset::beforeDelete, [&](bool& allow) {
        events << QStringLiteral("beforeDelete");
        allow = allowDelete;
    });
    // Logs the enum's number; in the expected list 3 follows append() and 1 follows post(), so
    // they stand for Insert and Browse.
    QObject::connect(d, &Dataset::stateChanged, [&](Dataset::State state) {
        events << QStringLiteral("state %1").arg(int(state));
    });

    routes->append();
    routes->setFieldValue(QStringLiteral("GNO"), 2);
    routes->post();
    // A vetoed delete returns false without an exception.
    EXPECT_FALSE(routes->remove());
    EXPECT_EQ(routes->recordCount(), 2);
    allowDelete = true;
    EXPECT_TRUE(routes->remove());
    // The state changes before the matching "after" signal, and the scroll comes last. The vetoed
    // delete leaves only its beforeDelete, while the second one goes on to afterDelete and then
    // scrolls to row 0. A delete from browse state reports no state change.
    EXPECT_EQ(events, (QStringList{QStringLiteral("state 3"), QStringLiteral("afterInsert"),
                                   QStringLiteral("afterScroll 1"), QStringLiteral("state 1"),
                                   QStringLiteral("afterPost"), QStringLiteral("beforeDelete"),
                                   QStringLiteral("beforeDelete"), QStringLiteral("afterDelete"),
                                   QStringLiteral("afterScroll 0")}));
    EXPECT_EQ(mainColumn(QStringLiteral("SELECT GNO FROM GUZERGAH")), QVariantList{1});
    // The deleted row was the last one, so the dataset falls back to the row before it and reports
    // the end as reached.
    EXPECT_TRUE(routes->eof());
}

TEST_F(DatasetEditingTest, CalculatedFieldFollowsTheRowAndTheEditBuffer) {
    addRows(Routes, {{1, QStringLiteral("Bir")}});
    std::unique_ptr<Dataset> routes = table(Routes);
    // The function gets the row with its unposted changes, so the label follows typing and not
    // just what is stored.
    routes->addCalculatedField(QStringLiteral("ETIKET"), [](const QSqlRecord& row) {
        return QVariant(row.value(QStringLiteral("GNO")).toString() + QStringLiteral(" - ") +
                        row.value(QStringLiteral("AD")).toString());
    });
    EXPECT_EQ(routes->fieldValue(QStringLiteral("ETIKET")).toString(), QStringLiteral("1 - Bir"));
    routes->setFieldValue(QStringLiteral("AD"), QStringLiteral("Şehir"));
    EXPECT_EQ(routes->fieldValue(QStringLiteral("ETIKET")).toString(), QStringLiteral("1 - Şehir"));
    EXPECT_THROW(routes->setFieldValue(QStringLiteral("ETIKET"), QStringLiteral("x")), AppError);
    const QList<DatasetField> fields = routes->fields();
    // Calculated fields come after the table's own columns.
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].name, QStringLiteral("GNO"));
    EXPECT_EQ(fields[0].type.id(), QMetaType::Int);
    EXPECT_EQ(fields[1].type.id(), QMetaType::QString);
    EXPECT_FALSE(fields[1].calculated);
    EXPECT_TRUE(fields[2].calculated);
    // The calculated field has no column in the table, so the post must leave it out of the
    // statement.
    routes->post();
    EXPECT_EQ(storedNames(QStringLiteral("SELECT AD FROM GUZERGAH")),
              QStringList{QStringLiteral("Şehir")});
}

TEST_F(DatasetEditingTest, FieldValuesAreCheckedAgainstTheFieldType) {
    addRows(Routes, {{1, QStringLiteral("Bir")}});
    std::unique_ptr<Dataset> routes = table(Routes);
    EXPECT_THROW(routes->setFieldValue(QStringLiteral("GNO"), QStringLiteral("beş")), AppError);
    EXPECT_THROW(routes->setFieldValue(QStringLiteral("YOK"), 1), AppError);
    EXPECT_THROW(routes->fieldValue(QStringLiteral("YOK")), AppError);
    // Blanks around a number are ignored, and the stored value is an integer and no longer text.
    routes->setFieldValue(QStringLiteral("GNO"), QStringLiteral(" 12 "));
    EXPECT_EQ(routes->fieldValue(QStringLiteral("GNO")), QVariant(12));
    // Clearing an edit field delivers empty text, which becomes NULL in a numeric field and not 0.
    routes->setFieldValue(QStringLiteral("GNO"), QStringLiteral(""));
    EXPECT_TRUE(routes->fieldValue(QStringLiteral("GNO")).isNull());
}

// The driver would wrap a number too large for a SMALLINT column (99999 is
// stored as -31073), so the dataset refuses it and keeps the value it had.
TEST_F(DatasetEditingTest, NumbersOutsideTheColumnsRangeAreRefused) {
    addRows(Routes, {{1, QStringLiteral("Bir")}});
    std::unique_ptr<Dataset> routes = table(Routes);
    const QString number = QStringLiteral("GNO");
    // 32768 and -32769 are the first values outside the 16-bit range on either side. The number
    // given as text must meet the same check after its conversion.
    for (const QVariant& tooLarge :
         {QVariant(99999), QVariant(32768), QVariant(-32769), QVariant(QStringLiteral("99999"))}) {
        EXPECT_THROW(routes->setFieldValue(number, tooLarge), AppError)
            << tooLarge.toString().toStdString();
        EXPECT_EQ(routes->fieldValue(number), QVariant(1));
    }
    // The two limits themselves are valid and must reach the table unchanged.
    routes->setFieldValue(number, 32767);
    routes->post();
    routes->setFieldValue(number, -32768);
    routes->post();
    EXPECT_EQ(mainColumn(QStringLiteral("SELECT GNO FROM GUZERGAH")), QVariantList{-32768});
}

// Typed text is matched literally: quotes, % and _ are plain characters.
TEST_F(DatasetEditingTest, FilterAndSortTakeTypedTextLiterally) {
    // The names contain a quote, a backslash and both LIKE wildcards. "AxB" stands beside "A_B" to
    // show whether _ is taken as "any character".
    addRows(Routes, {{1, QStringLiteral("O'Neil %50")},
                     {2, QStringLiteral("A_B")},
                     {3, QStringLiteral("AxB")},
                     {4, QStringLiteral("Yüz%")},
                     {5, QStringLiteral("Ali\\Veli")}});
    std::unique_ptr<Dataset> routes = table(Routes, QStringLiteral("AD DESC"));
    EXPECT_EQ(routes->value(0, QStringLiteral("AD")).toString(), QStringLiteral("Yüz%"));

    struct Case {
        QString text;
        Dataset::FilterMatch match;
        QStringList expected;
    };
    // As a wildcard "_" would match all five rows, but only "A_B" contains it. Contains ignores
    // case, as "yÜZ" shows. Equals takes "A%" as the whole name and finds nothing. The last text
    // would let all rows through if it were pasted into the SQL. Expected names follow the
    // descending sort.
    const Case cases[] = {
        {QStringLiteral("_"), Dataset::FilterMatch::Contains, {QStringLiteral("A_B")}},
        {QStringLiteral("%5"), Dataset::FilterMatch::Contains, {QStringLiteral("O'Neil %50")}},
        {QStringLiteral("%"),
         Dataset::FilterMatch::Contains,
         {QStringLiteral("Yüz%"), QStringLiteral("O'Neil %50")}},
        {QStringLiteral("'"), Dataset::FilterMatch::Contains, {QStringLiteral("O'Neil %50")}},
        {QStringLiteral("yÜZ"), Dataset::FilterMatch::Contains, {QStringLiteral("Yüz%")}},
        {QStringLiteral("a"),
         Dataset::FilterMatch::Contains,
         {QStringLiteral("AxB"), QStringLiteral("Ali\\Veli"), QStringLiteral("A_B")}},
        {QStringLiteral("\\V"), Dataset::FilterMatch::Contains, {QStringLiteral("Ali\\Veli")}},
        {QStringLiteral("O'Neil %50"),
         Dataset::FilterMatch::Equals,
         {QStringLiteral("O'Neil %50")}},
        {QStringLiteral("A%"), Dataset::FilterMatch::Equals, {}},
        {QStringLiteral("' OR 1=1 --"), Dataset::FilterMatch::Contains, {}},
    };
    for (const Case& c : cases) {
        // Each call replaces the filter before it, so every case searches all five rows.
        routes->setFilter(QStringLiteral("AD"), c.text, c.match);
        EXPECT_EQ(names(*routes), c.expected) << c.text.toStdString();
    }
    routes->clearFilter();
    EXPECT_EQ(routes->recordCount(), 5);

    // Sort and filter fields must be names of known fields, because a column name cannot be passed
    // as a bound value.
    EXPECT_THROW(routes->setSort(QStringLiteral("AD; DELETE FROM GUZERGAH")), AppError);
    EXPECT_THROW(routes->setFilter(QStringLiteral("AD = AD OR 1"), 1), AppError);
    // A refused sort or filter changes nothing: the old order stays and the dataset stays open.
    EXPECT_EQ(routes->sort(), QStringLiteral("AD DESC"));
    EXPECT_TRUE(routes->isOpen());
    EXPECT_EQ(mainColumn(QStringLiteral("SELECT COUNT(*) FROM GUZERGAH")), QVariantList{5});
}

TEST_F(DatasetEditingTest, TurkishTextRoundTrips) {
    const QString name = QStringLiteral("Şöför Ğüİı Çöşİ ığüşöç");
    std::unique_ptr<Dataset> drivers = table(Drivers);
    drivers->insert();
    drivers->setFieldValue(QStringLiteral("SNO"), 1);
    drivers->setFieldValue(QStringLiteral("AD"), name);
    drivers->post();
    // Lets the side connection see the row, so the text is checked through a second client and not
    // only through the dataset that wrote it.
    data().commitMain();
    SideConnection side(mainDbPath());
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT AD FROM SOFOR")).toString(), name);
    drivers->refresh();
    EXPECT_EQ(drivers->fieldValue(QStringLiteral("AD")).toString(), name);

    // Contained text ignores case by the Turkish rules: i/İ and ı/I are two letters.
    addRows(Drivers, {{2, QStringLiteral("IŞIK")}, {3, QStringLiteral("İŞÇİ")}});
    drivers->setSort(QStringLiteral("SNO"));
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("ğüiı"), {name}},
        {QStringLiteral("ış"), {QStringLiteral("IŞIK")}},
        {QStringLiteral("iş"), {QStringLiteral("İŞÇİ")}},
        {QStringLiteral("ŞÇi"), {QStringLiteral("İŞÇİ")}},
    };
    for (const auto& [text, expected] : cases) {
        drivers->setFilter(QStringLiteral("AD"), text, Dataset::FilterMatch::Contains);
        EXPECT_EQ(names(*drivers), expected) << text.toStdString();
    }
}

TEST_F(DatasetEditingTest, QueryRowsAreReadOnly) {
    addRows(Routes, {{1, QStringLiteral("Bir")}});
    // A dataset built on free SQL has no table to write to, so editing, inserting and removing
    // must throw.
    Dataset query(Dataset::Kind::Query);
    query.setConnection(data().ZCon());
    query.setSql(QStringLiteral("SELECT GNO, AD FROM GUZERGAH"));
    query.open();
    EXPECT_EQ(query.fieldValue(QStringLiteral("AD")).toString(), QStringLiteral("Bir"));
    EXPECT_THROW(query.edit(), AppError);
    EXPECT_THROW(query.insert(), AppError);
    EXPECT_THROW(query.remove(), AppError);
    // A grid must not open an editor on such a row; it learns this from the model's flags.
    EXPECT_FALSE(query.model()->flags(query.model()->index(0, 1)) & Qt::ItemIsEditable);
}

// Grids and edit fields follow the current row both ways and edit the buffer.
TEST_F(DatasetEditingTest, TableModelFollowsTheDatasetBothWays) {
    addRows(Routes,
            {{1, QStringLiteral("Bir")}, {2, QStringLiteral("İki")}, {3, QStringLiteral("Üç")}});
    std::unique_ptr<Dataset> routes = table(Routes, QStringLiteral("GNO"));
    DatasetTableModel* model = routes->model();
    QList<int> currentRows;
    QObject::connect(model, &DatasetTableModel::currentRowChanged,
                     [&](int row) { currentRows << row; });
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("AD"));
    EXPECT_EQ(model->data(model->index(1, 1)).toString(), QStringLiteral("İki"));

    // One move starts at the dataset and the next at the model. Each must be reported once, so the
    // list holds 1 and 2 without an echo.
    routes->next();
    model->setCurrentRow(2);
    EXPECT_EQ(routes->recNo(), 2);
    EXPECT_EQ(currentRows, (QList<int>{1, 2}));

    // Editing a cell in another row first makes that row current and then starts the edit, so
    // recNo goes from 2 to 0.
    EXPECT_TRUE(model->setData(model->index(0, 1), QStringLiteral("Birinci")));
    EXPECT_EQ(routes->recNo(), 0);
    EXPECT_EQ(routes->state(), Dataset::State::Edit);
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("Birinci"));
    // The dataset would throw for text in a number field, but a view calling setData() gets false
    // instead.
    EXPECT_FALSE(model->setData(model->index(0, 0), QStringLiteral("bir")));
    routes->post();
    EXPECT_EQ(storedNames(QStringLiteral("SELECT AD FROM GUZERGAH WHERE GNO = 1")),
              QStringList{QStringLiteral("Birinci")});

    // The appended row appears in the model at once, as row 3 of 4, and disappears again with the
    // cancel.
    routes->append();
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(currentRows.last(), 3);
    routes->cancel();
    EXPECT_EQ(model->rowCount(), 3);
    routes->close();
    // A closed dataset leaves the model empty, and -1 tells the views that there is no current
    // row.
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(currentRows.last(), -1);
}

} // namespace
