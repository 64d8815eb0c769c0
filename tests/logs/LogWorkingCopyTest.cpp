#include "logs/LogWorkingCopy.h"

#include "StorageFixture.h"
#include "core/AppConfig.h"
#include "core/AppError.h"
#include "storage/Dataset.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace {

class LogWorkingCopyTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        openDatabases();
    }
    QVariantList logColumn(const QString& sql) {
        QSqlQuery query(data().ZConLog());
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        QVariantList values;
        while (query.next())
            values.append(query.value(0));
        return values;
    }
};

// The copy carries what the main connection had not yet committed, and the data
// windows' datasets are open again on their row afterwards.
TEST_F(LogWorkingCopyTest, CopiesTheCommittedMainDatabaseAndConnectsTheLog) {
    QSqlQuery insert(data().ZCon());
    ASSERT_TRUE(insert.exec(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (1, 'Bir')")));
    ASSERT_TRUE(insert.exec(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (2, 'İki')")));
    Dataset routes(Dataset::Kind::Table);
    routes.setTableName(QStringLiteral("GUZERGAH"));
    routes.setConnection(data().ZCon());
    routes.setSort(QStringLiteral("GNO"));
    routes.open();
    routes.last();

    EXPECT_TRUE(LogWorkingCopy::refresh(data()));
    EXPECT_EQ(data().ZConLog().databaseName(), AppConfig.VeriTabani + LogDbName);
    EXPECT_EQ(logColumn(QStringLiteral("SELECT AD FROM GUZERGAH ORDER BY GNO")),
              (QVariantList{QStringLiteral("Bir"), QStringLiteral("İki")}));
    EXPECT_TRUE(data().ZCon().isOpen());
    ASSERT_TRUE(routes.isOpen());
    EXPECT_EQ(routes.recNo(), 1);

    // A second refresh replaces the log database as a whole.
    QSqlQuery scratch(data().ZConLog());
    ASSERT_TRUE(scratch.exec(QStringLiteral("CREATE TABLE KARALAMA (X INTEGER)")));
    EXPECT_TRUE(LogWorkingCopy::refresh(data()));
    EXPECT_TRUE(logColumn(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE "
                                         "RDB$RELATION_NAME = 'KARALAMA'"))
                    .isEmpty());
}

TEST_F(LogWorkingCopyTest, WithoutAnyLogDatabaseAFailedCopyIsAnError) {
    QFile::remove(AppConfig.VeriTabani + LogDbName);
    const QString folder = AppConfig.VeriTabani;
    // The main database file is gone from where the copy looks for it.
    AppConfig.VeriTabani = home() + QStringLiteral("yok/");
    EXPECT_THROW(LogWorkingCopy::refresh(data()), AppError);
    AppConfig.VeriTabani = folder;
    EXPECT_TRUE(data().ZCon().isOpen());
}

} // namespace
