/*
 * Tests datasets bound to the yearly patrol tables: opening, closing and failing, the move of
 * tagged datasets to the current year's tables, and closing them window by window. The setup makes
 * the tables of 2013 and 2014 and gives DE2013 one row and DE2014 two, so a row count tells which
 * table a dataset reads. The inserts and the datasets share ZCon, so the rows are seen without a
 * commit. window_ is the root from which AttachYearlyTables and CloseWindowDatasets find their
 * datasets.
 */
#include "StorageFixture.h"

#include "core/AppError.h"
#include "storage/Dataset.h"
#include "storage/DatasetTools.h"
#include "support/RecordingPrompt.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <gtest/gtest.h>

namespace {

// A window made in 2013 whose year tables were DE2013 and AR2013, reopened after
// OpenDatabases ran in 2014.
class DatasetTest : public StorageTest {
protected:
    // DE2014 exists only once openDatabases has run with the year at 2014, so both openings come
    // before the inserts. Ending on 2014 also leaves DE2014 and AR2014 as the current tables for
    // AttachYearlyTables.
    void SetUp() override {
        StorageTest::SetUp();
        setYear(2013);
        openDatabases();
        setYear(2014);
        openDatabases();
        QSqlQuery insert(data().ZCon());
        ASSERT_TRUE(insert.exec(QStringLiteral(
            "INSERT INTO DE2013 (KALEMNO, ZAMAN) VALUES (13, '01.02.2013 10:00:00')")));
        ASSERT_TRUE(insert.exec(QStringLiteral(
            "INSERT INTO DE2014 (KALEMNO, ZAMAN) VALUES (14, '01.02.2014 10:00:00')")));
        ASSERT_TRUE(insert.exec(QStringLiteral(
            "INSERT INTO DE2014 (KALEMNO, ZAMAN) VALUES (14, '01.02.2014 11:00:00')")));
    }

    // The dataset comes back closed and has window_ as its parent, so a test neither deletes it
    // nor has to register it with the window.
    Dataset* table(int tag, const QString& name) {
        auto* dataset = new Dataset(Dataset::Kind::Table, &window_);
        dataset->setTag(tag);
        dataset->setTableName(name);
        dataset->setConnection(data().ZCon());
        return dataset;
    }

    QObject window_;
};

TEST_F(DatasetTest, OpensTablesAndQueries) {
    Dataset* de = table(0, QStringLiteral("DE2013"));
    de->open();
    EXPECT_TRUE(de->isOpen());
    EXPECT_EQ(de->recordCount(), 1);
    EXPECT_EQ(de->value(0, QStringLiteral("KALEMNO")).toInt(), 13);

    // This one has no parent and lives on the stack. The count is given the name N because value()
    // looks a column up by name.
    Dataset query(Dataset::Kind::Query);
    query.setConnection(data().ZCon());
    query.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM DE2014"));
    query.open();
    EXPECT_EQ(query.value(0, QStringLiteral("N")).toInt(), 2);

    // Closing must also empty the model, or a grid on it would go on showing old rows.
    de->close();
    EXPECT_FALSE(de->isOpen());
    EXPECT_EQ(de->model()->rowCount(), 0);
}

TEST_F(DatasetTest, MissingTableGivesTheServerErrorAndStaysClosed) {
    Dataset* missing = table(0, QStringLiteral("DE1999"));
    try {
        missing->open();
        FAIL() << "a missing table opened";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Veri kümesi açılamadı: ")));
        EXPECT_TRUE(error.message().contains(QStringLiteral("Table unknown")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("DE1999")));
    }
    EXPECT_FALSE(missing->isOpen());
}

TEST_F(DatasetTest, OddTableNamesCannotChangeTheStatement) {
    Dataset* odd = table(0, QStringLiteral("DE2013; DELETE FROM DE2013"));
    EXPECT_THROW(odd->open(), AppError);
    // The 1 is the row from SetUp; a 0 would mean that the DELETE inside the table name had run.
    EXPECT_EQ(mainColumn(QStringLiteral("SELECT COUNT(*) FROM DE2013")).value(0).toInt(), 1);
}

TEST_F(DatasetTest, TableNameOfAnOpenDatasetIsNotChanged) {
    Dataset* de = table(0, QStringLiteral("DE2013"));
    de->open();
    // The refusal leaves the old name in place, so the name still matches the rows the open
    // dataset shows.
    EXPECT_THROW(de->setTableName(QStringLiteral("DE2014")), AppError);
    EXPECT_EQ(de->tableName(), QStringLiteral("DE2013"));
}

TEST_F(DatasetTest, AttachYearlyTablesRetargetsTagsOneAndTwoOnly) {
    Dataset* openDe = table(2, QStringLiteral("DE2013"));
    Dataset* closedAr = table(1, QStringLiteral("AR2013"));
    Dataset* fixed = table(0, QStringLiteral("TANIMLAR"));
    Dataset* other = table(3, QStringLiteral("DE2013"));
    auto* query = new Dataset(Dataset::Kind::Query, &window_);
    // The query carries a tag that retargets a table, which shows that the kind counts as well as
    // the tag: its text must stay on DE2013.
    query->setTag(2);
    query->setConnection(data().ZCon());
    query->setSql(QStringLiteral("SELECT * FROM DE2013"));
    openDe->open();
    fixed->open();
    other->open();
    query->open();

    RecordingPrompt prompt;
    AttachYearlyTables(&window_, &prompt);

    EXPECT_TRUE(openDe->isOpen());
    EXPECT_EQ(openDe->tableName(), QStringLiteral("DE2014"));
    // Two rows are DE2014's count and one is DE2013's, so this proves the rows were read again and
    // not just the name replaced. A dataset is reopened only if it was open before: closedAr gets
    // its new name but stays closed.
    EXPECT_EQ(openDe->recordCount(), 2);
    EXPECT_FALSE(closedAr->isOpen());
    EXPECT_EQ(closedAr->tableName(), QStringLiteral("AR2014"));
    EXPECT_TRUE(fixed->isOpen());
    EXPECT_EQ(fixed->tableName(), QStringLiteral("TANIMLAR"));
    EXPECT_TRUE(other->isOpen());
    EXPECT_EQ(other->tableName(), QStringLiteral("DE2013"));
    EXPECT_EQ(other->recordCount(), 1);
    EXPECT_TRUE(query->isOpen());
    EXPECT_EQ(query->sql(), QStringLiteral("SELECT * FROM DE2013"));
    EXPECT_EQ(prompt.busyCalls, 2);
    EXPECT_EQ(prompt.busyDepth, 0);
}

TEST_F(DatasetTest, AttachYearlyTablesFailsOnAMissingYearTable) {
    Dataset* openDe = table(2, QStringLiteral("DE2013"));
    openDe->open();
    const QString saved = CurrentDeTable;
    CurrentDeTable = QStringLiteral("DE2015"); // the year changed without OpenDatabases
    RecordingPrompt prompt;
    try {
        AttachYearlyTables(&window_, &prompt);
        // Unlike FAIL, ADD_FAILURE does not leave the test, so the line that restores the global
        // CurrentDeTable still runs.
        ADD_FAILURE() << "a missing year table opened";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("DE2015")))
            << error.message().toStdString();
    }
    CurrentDeTable = saved;
    // After the failure the dataset stays closed and does not fall back to its old table, and the
    // busy state is still undone.
    EXPECT_FALSE(openDe->isOpen());
    EXPECT_EQ(prompt.busyDepth, 0);
}

TEST_F(DatasetTest, CloseWindowDatasetsClosesTablesAndQueriesOfTheWindow) {
    Dataset* de = table(2, QStringLiteral("DE2014"));
    auto* panel = new QObject(&window_);
    // The query hangs on a child of the window, so the search has to go below the direct children.
    // The dataset elsewhere shares ZCon but has no parent: ownership decides what is closed, not
    // the connection.
    auto* query = new Dataset(Dataset::Kind::Query, panel);
    query->setConnection(data().ZCon());
    query->setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    Dataset elsewhere(Dataset::Kind::Table);
    elsewhere.setConnection(data().ZCon());
    elsewhere.setTableName(QStringLiteral("DE2014"));
    de->open();
    query->open();
    elsewhere.open();

    CloseWindowDatasets(&window_);
    EXPECT_FALSE(de->isOpen());
    EXPECT_FALSE(query->isOpen());
    EXPECT_TRUE(elsewhere.isOpen());
}

// Reconnecting ZCon closes every dataset on it.
TEST_F(DatasetTest, OpenDatabasesClosesDatasetsOnTheMainConnection) {
    Dataset* de = table(2, QStringLiteral("DE2014"));
    de->open();
    openDatabases();
    EXPECT_FALSE(de->isOpen());
    // The same dataset opens again without a new setConnection, and the two rows SetUp did not
    // commit have survived the reconnect.
    de->open();
    EXPECT_EQ(de->recordCount(), 2);
}

} // namespace
