/*
 * Checks the bulk insert and read path against a real database and, through Qt's own driver, what
 * it leaves behind. Most tests build the same chain, an attachment on the main connection, a
 * transaction on it, then an inserter or a reader. Rows travel from Values through bind() into the
 * statement's parameters, and come back through the reader's callback into Values again. Committed
 * results are checked with a separate client connection. The rest provokes refusals, server errors
 * and a lost connection, and checks when the transaction survives and that the errors carry the
 * caller's prefix.
 */
#include "StorageFixture.h"

#include "core/AppError.h"
#include "core/DayCount.h"
#include "storage/BulkAttachment.h"
#include "storage/BulkInserter.h"
#include "storage/BulkReader.h"
#include "storage/BulkTransaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

const QString prefix = QStringLiteral("Toplu adım: ");
// Twelve letters, each two bytes long in UTF-8 but one byte in WIN1254, so a missing conversion
// shows up as a doubled length.
const QString turkish = QStringLiteral("ğüşıöçĞÜŞİÖÇ");

// One row of the table T; an empty optional is a NULL.
struct Values {
    qint32 key = 0;
    std::optional<qint16> small;
    std::optional<qint32> whole;
    std::optional<qint64> big;
    std::optional<double> single; // a FLOAT column: values exact in 24 bits
    std::optional<double> real;
    std::optional<double> time; // day count
    std::optional<QString> name;
};

// The order of the columns fixes the parameter indexes 0 to 7 used in bind(). Column C is left out
// and so stays NULL in rows written this way.
const char* const insertText =
    "insert into T (K, S, I, B, F, D, Z, V) values (?, ?, ?, ?, ?, ?, ?, ?)";
// The column order must match the indexes in readBack(). Sorting by K lets the tests compare rows
// by position, as long as the rows were inserted with ascending keys.
const char* const selectText = "select K, S, I, B, F, D, Z, V from T order by K";

double at(int year, int month, int day, int hour, int minute, int second, int msec) {
    return DayCountFromDate(QDate(year, month, day), QTime(hour, minute, second, msec));
}

// A database of its own with the table T in the database's character set
// (WIN1254), read and written by the bulk path on the program's main connection.
class BulkPathTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        openDatabases();
        exec({"create table T (K integer not null primary key, S smallint, I integer, "
              "B bigint, F float, D double precision, Z timestamp, V varchar(20), "
              "C char(3), check (I is null or I <> 13))"});
    }

    // Sets all eight parameters on each call, NULLs included, because one inserter is reused for
    // many rows and a skipped parameter could still hold the previous row's value.
    static void bind(BulkParameters& parameters, const Values& row) {
        parameters.setInt32(0, row.key);
        row.small ? parameters.setInt16(1, *row.small) : parameters.setNull(1);
        row.whole ? parameters.setInt32(2, *row.whole) : parameters.setNull(2);
        row.big ? parameters.setInt64(3, *row.big) : parameters.setNull(3);
        row.single ? parameters.setDouble(4, *row.single) : parameters.setNull(4);
        row.real ? parameters.setDouble(5, *row.real) : parameters.setNull(5);
        row.time ? parameters.setDayCount(6, *row.time) : parameters.setNull(6);
        row.name ? parameters.setText(7, *row.name) : parameters.setNull(7);
    }

    // Inserts the rows in one bulk transaction and commits it.
    void insert(const QList<Values>& rows) {
        // The transaction is built on the attachment and the inserter on the transaction; as
        // locals they are destroyed in the reverse order, so each one outlives what depends on it.
        BulkAttachment attachment(data().ZCon(), prefix);
        BulkTransaction transaction(attachment);
        BulkInserter inserter(transaction, QString::fromLatin1(insertText), prefix);
        for (const Values& row : rows) {
            bind(inserter.parameters(), row);
            inserter.execute();
        }
        transaction.commit();
    }

    // The caller has already read the value when the NULL check happens here, so the row's
    // accessors are called on NULL columns too, and whatever they give there is dropped.
    template <typename Value>
    static std::optional<Value> optional(const BulkRow& row, int column, Value value) {
        return row.isNull(column) ? std::nullopt : std::optional<Value>(value);
    }

    // Uses a transaction of its own, started after the writer's commit, so it shows committed
    // rows. Another select must deliver the same eight columns in the same order. K is read
    // without a NULL check because it is the primary key.
    QList<Values> readBack(const QString& select = QString::fromLatin1(selectText)) {
        BulkAttachment attachment(data().ZCon(), prefix);
        BulkTransaction transaction(attachment);
        BulkReader reader(transaction, select, prefix);
        QList<Values> rows;
        reader.forEach([&](const BulkRow& row) {
            rows.append({row.int32(0), optional(row, 1, row.int16(1)),
                         optional(row, 2, row.int32(2)), optional(row, 3, row.int64(3)),
                         optional(row, 4, row.real(4)), optional(row, 5, row.real(5)),
                         optional(row, 6, row.dayCount(6)), optional(row, 7, row.text(7))});
        });
        transaction.commit();
        return rows;
    }

    // What another client reads: ZCon's own snapshot is older than the bulk commits.
    QVariant stored(const char* sql) {
        // Opens a new connection for each call, which lives until the scalar is read, so the
        // answer comes from a fresh snapshot.
        return SideConnection(mainDbPath()).scalar(QString::fromLatin1(sql));
    }
    qint64 storedRows() { return stored("select count(*) from T").toLongLong(); }
};

void expectSame(const Values& got, const Values& want) {
    EXPECT_EQ(got.key, want.key);
    EXPECT_EQ(got.small, want.small);
    EXPECT_EQ(got.whole, want.whole);
    EXPECT_EQ(got.big, want.big);
    EXPECT_EQ(got.single, want.single);
    EXPECT_EQ(got.real, want.real);
    // Presence is compared first, so a time missing on one side is reported here and the
    // comparison below never dereferences an empty optional.
    EXPECT_EQ(got.time.has_value(), want.time.has_value());
    if (got.time && want.time)
        EXPECT_EQ(DayCountToMsecs(*got.time), DayCountToMsecs(*want.time));
    // QString treats null and empty text as equal, but an empty optional differs from both: empty
    // text that came back as NULL would fail here.
    EXPECT_EQ(got.name, want.name);
}

TEST_F(BulkPathTest, EveryTypeAndNullComesBackAsWritten) {
    // The first two rows hold the ends of the integer ranges. 16777215 is 2^24 - 1, the largest
    // value that fills 24 bits, while 0.1 has no exact binary form and so shows whether the double
    // column keeps all its bits. The last row is NULL in all columns but the key.
    const QList<Values> rows = {
        {1, qint16(-32768), std::numeric_limits<qint32>::min(), std::numeric_limits<qint64>::max(),
         16777215.0, 0.1, at(2014, 6, 15, 23, 59, 59, 999), turkish},
        {2, qint16(32767), std::numeric_limits<qint32>::max(), -1, -0.5, -1e300,
         at(1899, 12, 29, 6, 0, 0, 1), QString()},
        {3, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt},
    };
    insert(rows);
    const QList<Values> back = readBack();
    // Has to stop the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ(back.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        expectSame(back[i], rows[i]);
    }
    // what Qt's driver, and so the rest of the program, reads of the same row
    EXPECT_EQ(stored("select Z from T where K = 1").toDateTime(),
              QDateTime(QDate(2014, 6, 15), QTime(23, 59, 59, 999)));
    // A detour through double would be noticed here: 9223372036854775807 has no exact double and
    // would round up by one.
    EXPECT_EQ(stored("select B from T where K = 1").toLongLong(),
              std::numeric_limits<qint64>::max());
}

// WIN1254 holds each of these letters in one byte: text stored as the raw
// UTF-8 of the client would take two.
TEST_F(BulkPathTest, TurkishTextIsStoredInTheColumnsCharacterSet) {
    insert({{1, {}, {}, {}, {}, {}, {}, turkish}});
    EXPECT_EQ(stored("select V from T").toString(), turkish);
    // size() counts 12 UTF-16 units, one for each letter, so the column must hold 12 bytes; raw
    // UTF-8 would give 24.
    EXPECT_EQ(stored("select octet_length(V) from T").toInt(), turkish.size());
    EXPECT_EQ(readBack().value(0).name, turkish);

    exec({"insert into T (K, C) values (2, 'ğü')"});
    BulkAttachment attachment(data().ZCon(), prefix);
    BulkTransaction transaction(attachment);
    BulkReader reader(transaction, QStringLiteral("select C, upper(V) from T order by K"), prefix);
    QStringList texts;
    reader.forEach([&](const BulkRow& row) { texts << row.text(0) << row.text(1); });
    EXPECT_EQ(texts, (QStringList{QString(), QStringLiteral("ĞÜŞIÖÇĞÜŞİÖÇ"), QStringLiteral("ğü "),
                                  QString()}));
}

TEST_F(BulkPathTest, ARefusedRowRollsTheWholeStepBack) {
    struct Case {
        const char* name;
        Values refused;
        const char* serverWords;
    };
    // The first case repeats key 1 of the rows inserted before it, the second breaks the table's
    // check on I, and the third is one character longer than varchar(20).
    const Case cases[] = {
        {"duplicate key", {1}, "PRIMARY or UNIQUE KEY"},
        {"check constraint", {5, {}, 13}, "CHECK"},
        {"text too long", {5, {}, {}, {}, {}, {}, {}, QString(21, QLatin1Char('x'))}, "truncation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BulkAttachment attachment(data().ZCon(), prefix);
        BulkTransaction transaction(attachment);
        BulkInserter inserter(transaction, QString::fromLatin1(insertText), prefix);
        // Keys 1 and 2 can be inserted again in each round only because the round before rolled
        // them back.
        for (const Values& row : {Values{1}, Values{2}}) {
            bind(inserter.parameters(), row);
            inserter.execute();
        }
        bind(inserter.parameters(), c.refused);
        try {
            inserter.execute();
            ADD_FAILURE() << "the row was taken";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().startsWith(prefix)) << error.what();
            EXPECT_TRUE(error.message().contains(QLatin1String(c.serverWords))) << error.what();
        }
        // The failed execute() has already ended the transaction. Later calls must throw, so a
        // caller that swallowed the first error cannot go on and believe its rows were committed.
        EXPECT_FALSE(transaction.isActive());
        EXPECT_THROW(inserter.execute(), AppError);
        EXPECT_THROW(transaction.commit(), AppError);
        // The two good rows are gone as well: 0 rows, not 2.
        EXPECT_EQ(storedRows(), 0);
    }
}

// A step that leaves a refused row out: the engine undoes that one statement,
// the transaction goes on, and the rows before and after it are committed.
TEST_F(BulkPathTest, ARefusedRowCanBeLeftOutWhileTheOthersAreKept) {
    struct Case {
        const char* name;
        Values row;
        bool kept;
    };
    // The duplicate of key 1 carries S = 1 while the kept row has S NULL, so the comparison at the
    // end would also notice a refused row that had overwritten the first one.
    const Case cases[] = {
        {"first row", {1}, true},
        {"duplicate key", {1, qint16(1)}, false},
        {"after a refusal", {2}, true},
        {"check constraint", {3, {}, 13}, false},
        {"text too long", {4, {}, {}, {}, {}, {}, {}, QString(21, QLatin1Char('x'))}, false},
        {"after two refusals", {5, {}, {}, {}, {}, {}, {}, turkish}, true},
    };
    BulkAttachment attachment(data().ZCon(), prefix);
    BulkTransaction transaction(attachment);
    BulkInserter inserter(transaction, QString::fromLatin1(insertText), prefix);
    QList<Values> kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bind(inserter.parameters(), c.row);
        // The result tells a kept row from a refused one, and a refusal raises no exception. The
        // same inserter serves all six rows, so it must stay usable after each refusal.
        EXPECT_EQ(inserter.executeUnlessRefused(), c.kept);
        EXPECT_TRUE(transaction.isActive());
        if (c.kept)
            kept.append(c.row);
    }
    transaction.commit();
    // Rows 1, 2 and 5 are expected. They were kept in ascending key order, so the sorted read
    // matches the list by position.
    const QList<Values> back = readBack();
    ASSERT_EQ(back.size(), kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i);
        expectSame(back[i], kept[i]);
    }
}

// An error that is no verdict on the values (here a trigger's exception) ends
// the step even where refusals are left out: nothing of it is kept.
TEST_F(BulkPathTest, AnotherErrorEndsTheStepWhereRefusalsAreLeftOut) {
    exec({"create exception T_STOP 'dur'", "create trigger T_STOP_AT_99 for T before insert as "
                                           "begin if (new.I = 99) then exception T_STOP; end"});
    BulkAttachment attachment(data().ZCon(), prefix);
    BulkTransaction transaction(attachment);
    BulkInserter inserter(transaction, QString::fromLatin1(insertText), prefix);
    bind(inserter.parameters(), {1});
    // A row must be in the transaction first; otherwise the empty table at the end would not prove
    // a rollback.
    ASSERT_TRUE(inserter.executeUnlessRefused());
    bind(inserter.parameters(), {2, {}, 99});
    try {
        inserter.executeUnlessRefused();
        ADD_FAILURE() << "the exception was taken for a refused row";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().startsWith(prefix)) << error.what();
        EXPECT_TRUE(error.message().contains(QLatin1String("dur"))) << error.what();
    }
    EXPECT_FALSE(transaction.isActive());
    EXPECT_THROW(transaction.commit(), AppError);
    EXPECT_EQ(storedRows(), 0);
}

TEST_F(BulkPathTest, AnEmptyResultCallsNothingAndLeavesTheConnectionToQt) {
    exec({"insert into T (K) values (7)"});
    {
        // The inner block destroys the bulk objects before Qt's driver uses the same connection
        // again.
        BulkAttachment attachment(data().ZCon(), prefix);
        BulkTransaction transaction(attachment);
        BulkReader reader(transaction, QStringLiteral("select K from T where K > ?"), prefix);
        // The table holds only key 7, so "K > 7" finds nothing and "K > 6" finds one row. The
        // second callback adds the key and not a count, which makes the expected sum 0 + 7 = 7.
        reader.parameters().setInt32(0, 7);
        int calls = 0;
        reader.forEach([&](const BulkRow&) { ++calls; });
        EXPECT_EQ(calls, 0);
        // the same statement again, with another value
        reader.parameters().setInt32(0, 6);
        reader.forEach([&](const BulkRow& row) { calls += row.int32(0); });
        EXPECT_EQ(calls, 7);
        transaction.commit();
    }
    // Qt's driver goes on with its own transaction on the same attachment
    QSqlQuery query(data().ZCon());
    ASSERT_TRUE(query.exec(QStringLiteral("insert into T (K) values (8)")))
        << query.lastError().text().toStdString();
    // Qt's insert is still uncommitted here; another client can see row 8 only after this commit.
    data().commitMain();
    SideConnection side(mainDbPath());
    EXPECT_EQ(side.column(QStringLiteral("select K from T order by K")), (QVariantList{7, 8}));
}

TEST_F(BulkPathTest, AServerErrorWhileReadingRaisesAndRollsBack) {
    exec({"insert into T (K, I) values (1, 1)", "insert into T (K, I) values (2, 2)",
          "insert into T (K, I) values (3, 3)"});
    BulkAttachment attachment(data().ZCon(), prefix);
    BulkTransaction transaction(attachment);
    // Row 1 gives 10 / (1 - 2) = -10, row 2 divides by zero, and row 3 is never delivered.
    BulkReader reader(transaction, QStringLiteral("select 10 / (I - 2) from T order by K"), prefix);
    QList<qint64> values;
    try {
        reader.forEach([&](const BulkRow& row) { values.append(row.int64(0)); });
        ADD_FAILURE() << "the division by zero went through";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().startsWith(prefix + QStringLiteral("arithmetic exception")))
            << error.what();
    }
    // The callback has already seen the row before the error, so a caller must not treat what it
    // collected as complete until forEach() returns.
    EXPECT_EQ(values, QList<qint64>{-10});
    EXPECT_FALSE(transaction.isActive());
}

// The connection closed by the callback: the read stops with an error, and the
// attachment the driver could not detach under the open transaction goes too.
TEST_F(BulkPathTest, AConnectionClosedWhileReadingEndsTheReadWithAnError) {
    exec({"insert into T (K) values (1)", "insert into T (K) values (2)"});
    data().commitMain();
    data().setMainAutoCommit(true);
    SideConnection side(mainDbPath());
    // Counts the user attachments other than the one asking. One is expected now, the main
    // connection; without that starting value the 0 checked at the end would prove nothing.
    const QString others = QStringLiteral(
        "select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
        "and MON$SYSTEM_FLAG = 0");
    ASSERT_EQ(side.scalar(others).toInt(), 1);
    int rows = 0;
    {
        BulkAttachment attachment(data().ZCon(), prefix);
        BulkTransaction transaction(attachment);
        BulkReader reader(transaction, QString::fromLatin1(selectText), prefix);
        try {
            reader.forEach([&](const BulkRow&) {
                ++rows;
                // Closes the connection under the running read. The second row must not be
                // delivered, and the reader must raise an error that says the connection is not
                // open.
                data().ZCon().close();
            });
            ADD_FAILURE() << "the read went on";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(),
                      prefix + QStringLiteral("veritabanı bağlantısı açık değil."));
        }
        EXPECT_THROW(transaction.commit(), AppError);
    }
    EXPECT_EQ(rows, 1);
    // Checked after the inner block, when the bulk objects are destroyed: by then the server must
    // no longer list the attachment.
    EXPECT_EQ(side.scalar(others).toInt(), 0);
    EXPECT_THROW(BulkAttachment(data().ZCon(), prefix), AppError);
    openDatabases();
    EXPECT_EQ(storedRows(), 2);
}

TEST_F(BulkPathTest, OnlyAnOpenFirebirdConnectionIsTaken) {
    const QString name = QStringLiteral("BulkPathTest.other");
    {
        // The handle lives in an inner block because removeDatabase() expects no QSqlDatabase copy
        // of that connection to be left.
        const QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QNOSUCHDRIVER"), name);
        try {
            BulkAttachment attachment(other, prefix);
            ADD_FAILURE() << "another driver was taken";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().contains(QLatin1String("QNOSUCHDRIVER"))) << error.what();
        }
    }
    QSqlDatabase::removeDatabase(name);
    // Now the driver is the right one but the connection is closed, which must be refused as well.
    data().ZCon().close();
    EXPECT_THROW(BulkAttachment(data().ZCon(), prefix), AppError);
}

} // namespace
