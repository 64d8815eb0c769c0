/*
 * Checks how SqlScriptRunner cuts a script into statements, what it does when one fails, and how
 * it shortens a statement for messages. Scripts run on one connection and the results are read on
 * another, so a test sees only what was committed. The shortening test works on text alone and
 * needs no database.
 */
#include "StorageFixture.h"

#include "core/AppError.h"
#include "storage/FirebirdClient.h"
#include "storage/SqlScriptRunner.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SqlScriptRunnerTest : public ::testing::Test {
protected:
    // The file must exist before the two connections open it, so it is created first.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("script.gdb"));
        FirebirdClient::createDatabase(path_, QStringLiteral("SYSDBA"), QStringLiteral("x"));
        runner_ = std::make_unique<SideConnection>(path_);
        checker_ = std::make_unique<SideConnection>(path_);
    }

    QStringList tables() const {
        QStringList names;
        for (const QVariant& name :
             checker_->column(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                             "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1")))
            names.append(name.toString());
        return names;
    }

    // Members are destroyed in reverse order, so both connections close before the temporary
    // folder is removed. Keep dir_ first.
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<SideConnection> runner_;
    std::unique_ptr<SideConnection> checker_;
};

TEST_F(SqlScriptRunnerTest, TriggerBodiesCommentsAndLiteralsReachTheServerIntact) {
    // The script puts semicolons where they must not end a statement: in both kinds of comment, in
    // string literals and in a trigger body. SET TERM makes '^' the terminator for the trigger and
    // then restores ';'.
    SqlScriptRunner::run(runner_->database(), QStringLiteral(R"sql(
/* a table; with a comment */
CREATE TABLE T (N INTEGER, S VARCHAR(40)); -- trailing; comment
CREATE GENERATOR G;
SET TERM ^ ;
CREATE TRIGGER T_BI FOR T ACTIVE BEFORE INSERT AS
BEGIN
    IF (NEW.N IS NULL) THEN NEW.N = GEN_ID(G, 1);
    NEW.S = COALESCE(NEW.S, 'none;');
END^
SET TERM ; ^
INSERT INTO T (S) VALUES ('a;b /* not a comment */');
INSERT INTO T (S) VALUES (NULL);
)sql"));
    // The first row gets N = 1 and keeps its text, comment signs included. The second gets N = 2,
    // and its null becomes 'none;' through the trigger.
    EXPECT_EQ(
        checker_->column(QStringLiteral("SELECT N || ':' || S FROM T ORDER BY N")),
        (QVariantList{QStringLiteral("1:a;b /* not a comment */"), QStringLiteral("2:none;")}));
}

TEST_F(SqlScriptRunnerTest, FailingStatementStopsTheScriptAndKeepsTheStatementsBefore) {
    // The third statement fails because table A already exists. B comes before it and must remain;
    // C comes after it and must never be created.
    const QString script = QStringLiteral("CREATE TABLE A (X INTEGER);\n"
                                          "CREATE TABLE B (X INTEGER);\n"
                                          "CREATE TABLE A (Y INTEGER);\n"
                                          "CREATE TABLE C (X INTEGER);");
    try {
        SqlScriptRunner::run(runner_->database(), script);
        FAIL() << "the duplicate table was accepted";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("SQL komutu çalıştırılamadı: ")))
            << error.message().toStdString();
        // the server's own words and the statement that failed
        EXPECT_TRUE(error.message().contains(QStringLiteral("unsuccessful metadata update")))
            << error.message().toStdString();
        // The statement is quoted without its closing semicolon, which belongs to the script and
        // not to the command sent.
        EXPECT_TRUE(error.message().endsWith(QStringLiteral("Komut: CREATE TABLE A (Y INTEGER)")))
            << error.message().toStdString();
    }
    EXPECT_EQ(tables(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST(SqlScriptRunnerText, LongStatementsAreShortenedInMessages) {
    const QString statement = QStringLiteral("INSERT INTO T\n VALUES (") +
                              QString(200, QLatin1Char('1')) + QStringLiteral(")");
    const QString start = SqlScriptRunner::statementStart(statement);
    // The line break and the space after it fold into one space, leaving 223 characters. The first
    // 80 are kept, 22 up to the bracket and 58 ones, and three dots make 83.
    EXPECT_EQ(start.size(), 83);
    EXPECT_TRUE(start.startsWith(QStringLiteral("INSERT INTO T VALUES (111")));
    EXPECT_TRUE(start.endsWith(QStringLiteral("...")));
}

} // namespace
