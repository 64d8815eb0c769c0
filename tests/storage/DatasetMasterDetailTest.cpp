// Tours with their checkpoints: a detail dataset follows its master's row.
#include "StorageFixture.h"

#include "storage/Dataset.h"

#include <QSqlQuery>
#include <QTime>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks that a detail dataset reloads by itself when its master opens, scrolls, closes or has its
// key field edited. SetUp fills TUR with tours 1 to 3 and TUR1 with points 11 and 12 for tour 1,
// 21 for tour 2 and none for tour 3, then links the two datasets while both are still closed. Each
// test opens them itself, moves or edits tours_, and reads the outcome through points().
class DatasetMasterDetailTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        openDatabases();
        run(QStringLiteral("INSERT INTO TUR (TURNO, AD) VALUES (1, 'Gece')"));
        run(QStringLiteral("INSERT INTO TUR (TURNO, AD) VALUES (2, 'Gündüz')"));
        run(QStringLiteral("INSERT INTO TUR (TURNO, AD) VALUES (3, 'Boş')"));
        run(QStringLiteral("INSERT INTO TUR1 (TURNO, SIRA, NOKTA) VALUES (1, 1, 11)"));
        run(QStringLiteral("INSERT INTO TUR1 (TURNO, SIRA, NOKTA) VALUES (1, 2, 12)"));
        run(QStringLiteral("INSERT INTO TUR1 (TURNO, SIRA, NOKTA) VALUES (2, 1, 21)"));
        tours_ = table(QStringLiteral("TUR"), QStringLiteral("TURNO"));
        points_ = table(QStringLiteral("TUR1"), QStringLiteral("TURNO, SIRA"));
        // The link is made once here and outlives opening and closing; each pair matches a master
        // field with a detail field.
        points_->setMaster(tours_.get(), {{QStringLiteral("TURNO"), QStringLiteral("TURNO")}});
    }

    void run(const QString& sql) {
        QSqlQuery query(data().ZCon());
        // ASSERT_TRUE returns from the enclosing function on failure, so run() has to return void.
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString();
    }

    std::unique_ptr<Dataset> table(const QString& name, const QString& sort) {
        auto dataset = std::make_unique<Dataset>(Dataset::Kind::Table);
        dataset->setTableName(name);
        dataset->setConnection(data().ZCon());
        dataset->setSort(sort);
        return dataset;
    }

    QList<int> points() const {
        QList<int> result;
        for (int row = 0; row < points_->recordCount(); ++row)
            result.append(points_->value(row, QStringLiteral("NOKTA")).toInt());
        return result;
    }

    // Declared before points_ so that it is destroyed after it: points_ is linked to this object
    // by raw pointer.
    std::unique_ptr<Dataset> tours_;
    std::unique_ptr<Dataset> points_;
};

TEST_F(DatasetMasterDetailTest, DetailHoldsTheRowsOfTheMastersCurrentRow) {
    // Opening the detail first is allowed: it stays empty until the master has a current row.
    points_->open();
    EXPECT_EQ(points().size(), 0) << "the master is closed";
    tours_->open();
    EXPECT_EQ(points(), (QList<int>{11, 12}));
    tours_->next();
    EXPECT_EQ(points(), (QList<int>{21}));
    tours_->next();
    EXPECT_TRUE(points_->isEmpty());
    EXPECT_TRUE(points_->isOpen());
    tours_->first();
    EXPECT_EQ(points(), (QList<int>{11, 12}));
    tours_->close();
    EXPECT_TRUE(points_->isEmpty());
}

TEST_F(DatasetMasterDetailTest, InsertedDetailRowTakesTheMastersKeyAndIsPostedOnScroll) {
    tours_->open();
    points_->open();
    tours_->setRecNo(2); // tour 3, no points yet
    points_->append();
    EXPECT_EQ(points_->fieldValue(QStringLiteral("TURNO")).toInt(), 3);
    points_->setFieldValue(QStringLiteral("SIRA"), 1);
    points_->setFieldValue(QStringLiteral("NOKTA"), 31);
    points_->setFieldValue(QStringLiteral("SURE1"), QTime(0, 10));
    tours_->first(); // leaving the tour posts its changed point
    EXPECT_EQ(points_->state(), Dataset::State::Browse);
    EXPECT_EQ(points(), (QList<int>{11, 12}));
    // Asks the table itself, because points_ now holds tour 1 and cannot show whether point 31 was
    // stored.
    EXPECT_EQ(mainColumn(QStringLiteral("SELECT NOKTA FROM TUR1 WHERE TURNO = 3")),
              QVariantList{31});
    tours_->last();
    EXPECT_EQ(points(), (QList<int>{31}));
}

// A new tour has no points until its number is typed; the number typed is what
// new points get.
TEST_F(DatasetMasterDetailTest, DetailFollowsTheKeyTypedIntoANewMasterRow) {
    tours_->open();
    points_->open();
    tours_->append();
    EXPECT_TRUE(points_->isEmpty());
    // Number 2 already belongs to a stored tour, but this row is never posted, so no duplicate key
    // reaches the table; the detail follows the unposted value.
    tours_->setFieldValue(QStringLiteral("TURNO"), 2);
    EXPECT_EQ(points(), (QList<int>{21})) << "the rows of the number typed so far";
    tours_->setFieldValue(QStringLiteral("TURNO"), 4);
    EXPECT_TRUE(points_->isEmpty());
    points_->append();
    EXPECT_EQ(points_->fieldValue(QStringLiteral("TURNO")).toInt(), 4);
    // The pending point is dropped before its master row, so no detail edit is open when the tour
    // is cancelled.
    points_->cancel();
    tours_->cancel();
    EXPECT_EQ(tours_->recNo(), 0);
    EXPECT_EQ(points(), (QList<int>{11, 12}));
}

TEST_F(DatasetMasterDetailTest, UnlinkedDetailHoldsEveryRow) {
    tours_->open();
    points_->open();
    // Unlinking works on an open dataset: all three points appear without a reopen, ordered by
    // TURNO, then SIRA.
    points_->setMaster(nullptr, {});
    EXPECT_EQ(points(), (QList<int>{11, 12, 21}));
    tours_->next();
    EXPECT_EQ(points(), (QList<int>{11, 12, 21}));
}

} // namespace
