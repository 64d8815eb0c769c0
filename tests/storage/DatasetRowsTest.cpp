// How a dataset over many rows reads them and tells its table model about one
// row going in or out.
#include "StorageFixture.h"

#include "storage/Dataset.h"
#include "storage/DatasetTableModel.h"

#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int RouteCount = 1000;

// GUZERGAH with routes 1 to 1000 named "Güzergah <n>", written in ZCon's open
// transaction.
class DatasetRowsTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        openDatabases();
        QSqlQuery insert(data().ZCon());
        ASSERT_TRUE(insert.prepare(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (?, ?)")));
        for (int number = 1; number <= RouteCount; ++number) {
            insert.addBindValue(number);
            insert.addBindValue(QStringLiteral("Güzergah %1").arg(number));
            ASSERT_TRUE(insert.exec());
        }
        routes_ = std::make_unique<Dataset>(Dataset::Kind::Table);
        routes_->setTableName(QStringLiteral("GUZERGAH"));
        routes_->setConnection(data().ZCon());
        routes_->setSort(QStringLiteral("GNO"));
        routes_->open();
    }

    int number(int row) const { return routes_->value(row, QStringLiteral("GNO")).toInt(); }

    std::unique_ptr<Dataset> routes_;
};

TEST_F(DatasetRowsTest, CountIsExactBeforeTheRowsAreReadAndRowsComeInOrder) {
    DatasetTableModel* model = routes_->model();
    EXPECT_EQ(routes_->recordCount(), RouteCount);
    EXPECT_EQ(model->rowCount(), RouteCount);
    EXPECT_EQ(number(RouteCount - 1), RouteCount);
    EXPECT_EQ(number(300), 301);
    routes_->last();
    EXPECT_EQ(routes_->recNo(), RouteCount - 1);
    EXPECT_TRUE(routes_->eof());
    for (int row = 0; row < RouteCount; row += 97)
        EXPECT_EQ(number(row), row + 1) << row;
}

// A commit ends the transaction the rows were being read in; reading goes on
// where it was, as if nothing happened.
TEST_F(DatasetRowsTest, ReadingGoesOnAfterACommitClosedTheCursor) {
    EXPECT_EQ(number(10), 11);
    data().commitMain();
    EXPECT_EQ(number(RouteCount - 1), RouteCount);
    for (int row = 0; row < RouteCount; row += 13)
        EXPECT_EQ(number(row), row + 1) << row;
}

TEST_F(DatasetRowsTest, ModelIsToldOfOneRowInsertedOrRemovedNotReset) {
    DatasetTableModel* model = routes_->model();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    const QPersistentModelIndex later(model->index(800, 1));

    routes_->setRecNo(500);
    routes_->insert();
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 500);
    EXPECT_EQ(inserted[0][2].toInt(), 500);
    EXPECT_EQ(later.row(), 801);
    routes_->setFieldValue(QStringLiteral("GNO"), 5000);
    routes_->setFieldValue(QStringLiteral("AD"), QStringLiteral("Yeni"));
    routes_->post();
    EXPECT_EQ(model->rowCount(), RouteCount + 1);
    EXPECT_EQ(model->data(model->index(500, 1)).toString(), QStringLiteral("Yeni"));
    ASSERT_FALSE(changed.isEmpty());
    for (const QList<QVariant>& change : changed) {
        EXPECT_EQ(change[0].toModelIndex().row(), 500);
        EXPECT_EQ(change[1].toModelIndex().row(), 500);
    }

    routes_->setRecNo(700);
    EXPECT_TRUE(routes_->remove());
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 700);
    EXPECT_EQ(removed[0][2].toInt(), 700);
    EXPECT_EQ(later.row(), 800);
    EXPECT_EQ(routes_->recNo(), 700);
    EXPECT_EQ(number(700), 701); // the row after the deleted one (route 700)

    // An insert left untouched goes out again as one row too.
    routes_->insert();
    routes_->cancel();
    EXPECT_EQ(inserted.size(), 2);
    EXPECT_EQ(removed.size(), 2);
    EXPECT_EQ(model->rowCount(), RouteCount);
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(later.row(), 800);
}

// A dataset whose every row is read at once: a text filter is matched here.
TEST_F(DatasetRowsTest, TextFilterCountsTheMatchingRows) {
    routes_->setFilter(QStringLiteral("AD"), QStringLiteral("GÜZERGAH 99"),
                       Dataset::FilterMatch::Contains);
    // "Güzergah 99" and "Güzergah 990" to "Güzergah 999"
    EXPECT_EQ(routes_->recordCount(), 11);
    EXPECT_EQ(number(10), 999);
}

// A rule of the caller's keeps rows beside a filter the server applies; an
// empty one keeps them all again.
TEST_F(DatasetRowsTest, RowFilterKeepsTheRowsItAcceptsBesideAnEqualsFilter) {
    routes_->setRowFilter(
        [](const QSqlRecord& row) { return row.value(QStringLiteral("GNO")).toInt() % 100 == 0; });
    EXPECT_EQ(routes_->recordCount(), 10);
    EXPECT_EQ(number(9), 1000);
    routes_->setFilter(QStringLiteral("GNO"), 300);
    EXPECT_EQ(routes_->recordCount(), 1);
    routes_->setFilter(QStringLiteral("GNO"), 301);
    EXPECT_TRUE(routes_->isEmpty());
    routes_->clearFilter();
    routes_->setRowFilter({});
    EXPECT_EQ(routes_->recordCount(), RouteCount);
}

} // namespace
