// Statements with bound values on a real database: the values reach their
// markers in order, a prepared statement takes new values on every execution,
// and a statement the server refuses, at preparing or executing, is an AppError
// that says what failed and carries the server's own words.
#include "StorageFixture.h"

#include "core/AppError.h"
#include "storage/FirebirdClient.h"
#include "storage/SqlStatement.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Handed to the SqlStatement calls as the opening of their error text; the refusal test checks
// that the message starts with it.
const QString failure = QStringLiteral("Deneme okunamadı: ");

// Gives each test a new database file with an empty table T. Members are destroyed in reverse
// order of declaration, so connection_ closes before dir_ deletes the folder holding the file;
// keep them in this order.
class SqlStatementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on
        // connection_ and T being there.
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("statement.gdb"));
        FirebirdClient::createDatabase(path_, QStringLiteral("SYSDBA"), QStringLiteral("x"));
        connection_ = std::make_unique<SideConnection>(path_);
        ASSERT_EQ(connection_->exec(QStringLiteral("CREATE TABLE T (N INTEGER NOT NULL PRIMARY "
                                                   "KEY, S VARCHAR(10), D DATE)")),
                  QString());
    }

    QSqlDatabase database() const { return connection_->database(); }

    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<SideConnection> connection_;
};

TEST_F(SqlStatementTest, RunBindsTheValuesInOrderAndHandsTheRowsBack) {
    // The column list runs D, S, N while the table has N, S, D, so the values must follow the
    // markers, not the order of the table.
    SqlStatement::run(database(), QStringLiteral("INSERT INTO T (D, S, N) VALUES (?, ?, ?)"),
                      {QDate(2024, 2, 29), QStringLiteral("şubat"), 7}, failure);
    // The default QVariant stands for NULL, which the isNull() check on the second row reads back.
    SqlStatement::run(database(), QStringLiteral("INSERT INTO T (N, S) VALUES (?, ?)"),
                      {8, QVariant()}, failure);

    QSqlQuery rows = SqlStatement::run(
        database(), QStringLiteral("SELECT N, S, D FROM T WHERE N >= ? ORDER BY N"), {7}, failure);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toInt(), 7);
    EXPECT_EQ(rows.value(1).toString(), QStringLiteral("şubat"));
    EXPECT_EQ(rows.value(2).toDate(), QDate(2024, 2, 29));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toInt(), 8);
    EXPECT_TRUE(rows.value(1).isNull());
    EXPECT_FALSE(rows.next());

    // Both rows, 7 and 8, have N above 0, hence two affected rows.
    const QSqlQuery update =
        SqlStatement::run(database(), QStringLiteral("UPDATE T SET S = ? WHERE N > ?"),
                          {QStringLiteral("x"), 0}, failure);
    EXPECT_EQ(update.numRowsAffected(), 2);
}

TEST_F(SqlStatementTest, APreparedStatementTakesNewValuesOnEveryExecution) {
    QSqlQuery insert = SqlStatement::prepare(
        database(), QStringLiteral("INSERT INTO T (N, S) VALUES (?, ?)"), failure);
    for (int n = 1; n <= 3; ++n)
        SqlStatement::execute(insert, {n, QStringLiteral("satır %1").arg(n)}, failure);

    QSqlQuery select =
        SqlStatement::prepare(database(), QStringLiteral("SELECT S FROM T WHERE N = ?"), failure);
    // Asks for 3 before 1, against the order of insertion, so a value or row left over from the
    // previous execution would show.
    for (int n : {3, 1}) {
        SqlStatement::execute(select, {n}, failure);
        ASSERT_TRUE(select.next());
        EXPECT_EQ(select.value(0).toString(), QStringLiteral("satır %1").arg(n));
        // One row was fetched and the result is still open; finish() releases it before the same
        // query is executed again.
        select.finish();
    }
}

// Refused when prepared (an unknown table or column) and when executed (a
// value the table does not take): the same text either way.
TEST_F(SqlStatementTest, ARefusedStatementIsAnErrorWithTheServersMessage) {
    // The row that the third case below collides with.
    ASSERT_EQ(connection_->exec(QStringLiteral("INSERT INTO T (N) VALUES (1)")), QString());
    // The first two cases name a missing table and a missing column. The third repeats the key 1,
    // and the fourth puts 12 characters into a VARCHAR(10).
    const struct {
        const char* sql;
        QVariantList values;
        const char* serverSays;
    } cases[] = {
        {"SELECT X FROM MISSING WHERE N = ?", {1}, "Table unknown"},
        {"SELECT NOPE FROM T WHERE N = ?", {1}, "Column unknown"},
        {"INSERT INTO T (N) VALUES (?)", {1}, "PRIMARY or UNIQUE KEY"},
        {"INSERT INTO T (N, S) VALUES (?, ?)", {2, QStringLiteral("on bir harf!")}, "truncation"},
    };
    for (const auto& c : cases) {
        try {
            SqlStatement::run(database(), QString::fromLatin1(c.sql), c.values, failure);
            // Reached when run() does not throw. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << c.sql << ": accepted";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().startsWith(failure)) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QLatin1String(c.serverSays), Qt::CaseInsensitive))
                << c.sql << ": " << error.message().toStdString();
        }
    }
    // The row inserted at the start is still alone: the refused inserts left nothing behind.
    EXPECT_EQ(connection_->column(QStringLiteral("SELECT N FROM T")), QVariantList{1});
}

} // namespace
