/*
 * Checks SqlScriptSplitter::split() in two ways: against hand-written scripts with known statement
 * lists, and against generated ones. The hand-written cases go through a parameterized suite that
 * compares the returned list as a whole, so order, count and inner spacing matter. Of the two
 * generated tests, one asks for properties that hold whatever the input, and the other compares
 * with a plain cut at semicolons on text where no other rule applies.
 */
#include "storage/SqlScriptSplitter.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// One script with the exact list expected from it. The name becomes the suffix of the gtest name,
// so it must be unique in the suite and made of letters and digits.
struct SplitCase {
    const char* name;
    QString script;
    QStringList statements;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of SplitCase;
// without it a failure would show the parameter as raw bytes.
void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

class SplitterCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitterCases, SplitsAsIsqlWould) {
    EXPECT_EQ(SqlScriptSplitter::split(GetParam().script), GetParam().statements);
}

// Has two inner semicolons and none after END, so it comes back in one piece only while another
// terminator is in force.
const QString triggerBody = QStringLiteral("CREATE TRIGGER T FOR X BEFORE INSERT AS\nBEGIN\n"
                                           "  NEW.A = 1;\n  NEW.B = 2;\nEND");

// Terminators are dropped from the results, and SET TERM itself yields no statement. In
// SetTermAnyCaseAndLongTerminator "!!" takes over, so "A; B!!" gives "A; B", and after the switch
// back "C;" gives "C". A block comment counts as one space: with the spaces on both sides of it, A
// and B end up three spaces apart. An unclosed literal is kept up to the end of the script, while
// an unclosed comment is discarded.
INSTANTIATE_TEST_SUITE_P(
    Rules, SplitterCases,
    ::testing::Values(
        SplitCase{
            "PlainStatements",
            QStringLiteral("CREATE TABLE A (X INT);\n CREATE TABLE B (Y INT);"),
            {QStringLiteral("CREATE TABLE A (X INT)"), QStringLiteral("CREATE TABLE B (Y INT)")}},
        SplitCase{"LastStatementWithoutTerminator",
                  QStringLiteral("SELECT 1 FROM T; SELECT 2 FROM T"),
                  {QStringLiteral("SELECT 1 FROM T"), QStringLiteral("SELECT 2 FROM T")}},
        SplitCase{"EmptyStatementsDropped", QStringLiteral(" ;;\n ; A ;; "), {QStringLiteral("A")}},
        SplitCase{"SetTermWithSpace",
                  QStringLiteral("SET TERM ^ ;\n") + triggerBody +
                      QStringLiteral("^\nSET TERM ; ^\nB;"),
                  {triggerBody, QStringLiteral("B")}},
        SplitCase{"SetTermWithoutSpace",
                  QStringLiteral("SET TERM ^;\n") + triggerBody +
                      QStringLiteral("^\nSET TERM ;^\nB;"),
                  {triggerBody, QStringLiteral("B")}},
        SplitCase{"SetTermAnyCaseAndLongTerminator",
                  QStringLiteral("set  term !! ;\nA; B!!\nset term ; !!\nC;"),
                  {QStringLiteral("A; B"), QStringLiteral("C")}},
        SplitCase{"BlockCommentWithTerminatorIgnored",
                  QStringLiteral("/* one; two */ A /* x; */ B; /* end; */"),
                  {QStringLiteral("A   B")}},
        SplitCase{"LineCommentIgnored",
                  QStringLiteral("-- drop; everything\nA; -- tail;\nB;"),
                  {QStringLiteral("A"), QStringLiteral("B")}},
        SplitCase{"LiteralKeepsTerminatorAndCommentMarks",
                  QStringLiteral("INSERT INTO T VALUES ('a;b /* c */ -- d', 'it''s; ok'); X;"),
                  {QStringLiteral("INSERT INTO T VALUES ('a;b /* c */ -- d', 'it''s; ok')"),
                   QStringLiteral("X")}},
        SplitCase{"QuotedIdentifierKeepsTerminator",
                  QStringLiteral("SELECT \"A;B\" FROM T; X"),
                  {QStringLiteral("SELECT \"A;B\" FROM T"), QStringLiteral("X")}},
        SplitCase{"UnclosedLiteralRunsToTheEnd",
                  QStringLiteral("A; B 'x; y"),
                  {QStringLiteral("A"), QStringLiteral("B 'x; y")}},
        SplitCase{
            "UnclosedCommentRunsToTheEnd", QStringLiteral("A; /* B; C"), {QStringLiteral("A")}},
        SplitCase{"SetTermIsNotAStatement", QStringLiteral("SET TERM ^ ;"), QStringList()}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Random scripts built from the characters and tokens the splitter reacts to:
// splitting never crashes or hangs, and every statement it gives is trimmed
// non-empty text.
TEST(SqlScriptSplitterFuzz, RandomTextIsAlwaysSplitQuickly) {
    const QStringList pieces = {
        QStringLiteral(";"),
        QStringLiteral("^"),
        QStringLiteral("'"),
        QStringLiteral("\""),
        QStringLiteral("/*"),
        QStringLiteral("*/"),
        QStringLiteral("--"),
        QStringLiteral("\n"),
        QStringLiteral(" "),
        QStringLiteral("SET TERM ^ ;"),
        QStringLiteral("SET TERM ; ^"),
        QStringLiteral("set term"),
        QStringLiteral("SELECT"),
        QStringLiteral("x"),
        QStringLiteral("ş"),
        QStringLiteral("\t"),
        QStringLiteral("''"),
        QStringLiteral("*"),
        QStringLiteral("/"),
        QStringLiteral("-"),
        QStringLiteral("SET TERM"),
    };
    // The fixed seed gives the same scripts on every run, so a failure can be reproduced.
    QRandomGenerator random(20140615);
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < 3000; ++round) {
        QString script;
        // The bound is exclusive: 0 to 199 pieces, so the empty script can come up too.
        const int length = random.bounded(200);
        for (int i = 0; i < length; ++i)
            script += pieces.at(random.bounded(static_cast<int>(pieces.size())));
        // About one script in four also ends in an arbitrary character. The upper bound is
        // exclusive, so its code is 1 to 0xD7FE: not the null character, and not half of a
        // surrogate pair, as those start at 0xD800.
        if (random.bounded(4) == 0)
            script += QChar(static_cast<char16_t>(random.bounded(1, 0xD7FF)));
        for (const QString& statement : SqlScriptSplitter::split(script)) {
            ASSERT_FALSE(statement.isEmpty()) << script.toStdString();
            ASSERT_EQ(statement, statement.trimmed()) << script.toStdString();
        }
    }
    // Milliseconds for all 3000 rounds together, building the scripts included.
    EXPECT_LT(timer.elapsed(), 10000);
}

// Without quotes, comments or SET TERM, splitting is cutting at ";".
TEST(SqlScriptSplitterFuzz, PlainTextIsCutAtEverySemicolon) {
    QRandomGenerator random(42);
    // Leaves out quotes, hyphen, slash and asterisk, and its letters cannot spell SET TERM, so the
    // semicolon alone has a meaning here.
    const QString alphabet = QStringLiteral("ab ;\nçÖ(),=");
    for (int round = 0; round < 500; ++round) {
        QString script;
        for (int i = random.bounded(100); i > 0; --i)
            script += alphabet.at(random.bounded(static_cast<int>(alphabet.size())));
        QStringList expected;
        // For example "a ; ;b" is cut into "a ", " " and "b"; the blank part is dropped and "a",
        // "b" are expected.
        for (const QString& part : script.split(QLatin1Char(';'))) {
            if (!part.trimmed().isEmpty())
                expected.append(part.trimmed());
        }
        ASSERT_EQ(SqlScriptSplitter::split(script), expected) << script.toStdString();
    }
}

} // namespace
