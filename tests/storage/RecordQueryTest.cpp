/*
 * Tests the SQL text that gathers the patrol reads of a period, and the reader that runs it.
 * BuildRecordQuery writes one select for each existing table between the start's year and the
 * end's and joins them with union; without a table it returns an empty text and, if asked, tells
 * the operator through the prompt. RecordQueryReader takes that text, puts the rows in order and
 * returns them as PatrolRead values. The first tests compare text and need only tables, while the
 * reader's fixture adds rows on both sides of a missing year.
 */
#include "StorageFixture.h"

#include "core/AppError.h"
#include "core/DayCount.h"
#include "storage/RecordQuery.h"
#include "storage/RecordQueryReader.h"
#include "storage/SqlScriptRunner.h"
#include "support/RecordingPrompt.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Gives a moment as the day count in which periods are passed. Without a time it is the midnight
// that begins the day, so an end of at(2010, 1, 2) takes in almost nothing of 2 January.
double at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
          int msec = 0) {
    return DayCountFromDate(QDate(year, month, day), QTime(hour, minute, second, msec));
}

// Compared as a whole, so a change to the program's wording has to be made here too.
const QString noMessage = QStringLiteral("Girilen tarihlere ait devriye dosyası bulunamadı.");

// A database of 2014 (the fixture's year) with the patrol tables of the given
// years beside DE2014.
class RecordQueryTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        openDatabases();
    }

    // Leave 2014 out of the list: openDatabases has already made DE2014, and a table cannot be
    // created twice.
    void addYearTables(std::initializer_list<int> years) {
        for (const int year : years)
            SqlScriptRunner::run(data().ZCon(),
                                 TFrZData::DeScriptFor(QStringLiteral("DE%1").arg(year)));
        data().commitMain();
    }

    // A failing statement is reported with its text and the server's error, but the test goes on.
    void exec(const QString& sql) {
        QSqlQuery query(data().ZCon());
        EXPECT_TRUE(query.exec(sql))
            << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }

    // Probe 0 stands for all probes; a negative number, such as the -3 in the text cases, leaves
    // the KALEMNO condition out as well.
    QString build(double from, double to, qint32 probe = 0, bool showMessage = true) {
        return BuildRecordQuery(data(), from, to, probe, showMessage, prompt);
    }

    // One prompt serves every build of a test, so its messages add up until the test clears them.
    RecordingPrompt prompt;
};

struct TextCase {
    const char* name;
    double from;
    double to;
    qint32 probe;
    const char* expected;
};

TEST_F(RecordQueryTest, TextHasOneSelectPerExistingYearTable) {
    addYearTables({2008, 2009, 2010, 2012});
    // The texts must match to the blank: without a probe, three blanks follow "where". Each select
    // carries the whole period, not the part in its own year, so 30.12.2008 to 02.01.2010 gives
    // three selects with the same two bounds. Fractions are cut and not rounded, 14:07:59.750
    // becoming 14:07:59, and a bound that is then at midnight loses its time: 00:00:00.400 gives
    // just '01.05.2012'. As union drops equal rows, the year in Dosya keeps like rows of two
    // tables apart.
    const TextCase cases[] = {
        {"one year, all probes", at(2009, 3, 1, 8), at(2009, 3, 31, 18, 30), 0,
         "select DE.*, TA.AD,cast(2009 as int) as Dosya from DE2009 DE \n"
         " left join Tanimlar TA on  DE.TIP = TA.TIP AND DE.SICIL = TA.SICIL \n"
         "where   ZAMAN>='01.03.2009 08:00:00' AND ZAMAN<='31.03.2009 18:30:00' \n"},
        {"probe 7, midnight end written as a date", at(2009, 1, 2, 6, 5, 4), at(2009, 3, 5), 7,
         "select DE.*, TA.AD,cast(2009 as int) as Dosya from DE2009 DE \n"
         " left join Tanimlar TA on  DE.TIP = TA.TIP AND DE.SICIL = TA.SICIL \n"
         "where KALEMNO = 7 AND ZAMAN>='02.01.2009 06:05:04' AND ZAMAN<='05.03.2009' \n"},
        {"fractions of a second dropped", at(2012, 5, 1, 0, 0, 0, 400),
         at(2012, 5, 1, 14, 7, 59, 750), -3,
         "select DE.*, TA.AD,cast(2012 as int) as Dosya from DE2012 DE \n"
         " left join Tanimlar TA on  DE.TIP = TA.TIP AND DE.SICIL = TA.SICIL \n"
         "where   ZAMAN>='01.05.2012' AND ZAMAN<='01.05.2012 14:07:59' \n"},
        {"three years, probe 7", at(2008, 12, 30), at(2010, 1, 2), 7,
         "select DE.*, TA.AD,cast(2008 as int) as Dosya from DE2008 DE \n"
         " left join Tanimlar TA on  DE.TIP = TA.TIP AND DE.SICIL = TA.SICIL \n"
         "where KALEMNO = 7 AND ZAMAN>='30.12.2008' AND ZAMAN<='02.01.2010' \n"
         "\nunion\n"
         "select DE.*, TA.AD,cast(2009 as int) as Dosya from DE2009 DE \n"
         " left join Tanimlar TA on  DE.TIP = TA.TIP AND DE.SICIL = TA.SICIL \n"
         "where KALEMNO = 7 AND ZAMAN>='30.12.2008' AND ZAMAN<='02.01.2010' \n"
         "\nunion\n"
         "select DE.*, TA.AD,cast(2010 as int) as Dosya from DE2010 DE \n"
         " left join Tanimlar TA on  DE.TIP = TA.TIP AND DE.SICIL = TA.SICIL \n"
         "where KALEMNO = 7 AND ZAMAN>='30.12.2008' AND ZAMAN<='02.01.2010' \n"},
        {"missing year 2011 skipped", at(2010, 12, 31, 23, 59, 59), at(2012, 1, 1, 0, 0, 1), 0,
         "select DE.*, TA.AD,cast(2010 as int) as Dosya from DE2010 DE \n"
         " left join Tanimlar TA on  DE.TIP = TA.TIP AND DE.SICIL = TA.SICIL \n"
         "where   ZAMAN>='31.12.2010 23:59:59' AND ZAMAN<='01.01.2012 00:00:01' \n"
         "\nunion\n"
         "select DE.*, TA.AD,cast(2012 as int) as Dosya from DE2012 DE \n"
         " left join Tanimlar TA on  DE.TIP = TA.TIP AND DE.SICIL = TA.SICIL \n"
         "where   ZAMAN>='31.12.2010 23:59:59' AND ZAMAN<='01.01.2012 00:00:01' \n"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(build(c.from, c.to, c.probe), QString::fromUtf8(c.expected)) << c.name;
    }
    // These builds ask for the message, so an empty list shows that a missing year is passed over
    // silently as long as another table is found.
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(RecordQueryTest, GapYearBetweenTwoTablesGivesTwoSelectsWithoutMessage) {
    addYearTables({2008, 2010});
    const QString text = build(at(2008, 12, 30), at(2010, 1, 2));
    // The separator stands only between selects, so one union means two selects and none left over
    // for 2009.
    EXPECT_EQ(text.count(QStringLiteral("\nunion\n")), 1);
    EXPECT_LT(text.indexOf(QStringLiteral("from DE2008 DE")),
              text.indexOf(QStringLiteral("from DE2010 DE")));
    EXPECT_FALSE(text.contains(QStringLiteral("DE2009")));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(RecordQueryTest, PeriodWithoutTablesIsEmptyAndToldOnlyWhenAsked) {
    // DE2999 shares its last three digits with 1999, so a lookup that added those digits to 2000
    // would wrongly find it in the last case.
    addYearTables({2009, 2010, 2999});
    // Not the fixture's DE2014, and not tables that only look like a year's.
    exec(QStringLiteral("CREATE TABLE DE2011_A (X INTEGER)"));
    exec(QStringLiteral("CREATE TABLE DE20111 (X INTEGER)"));
    data().commitMain();
    struct EmptyCase {
        const char* name;
        double from;
        double to;
    };
    // In the second case both years have a table, yet the range from 2010 to 2009 holds no year,
    // so the result is empty as well.
    const EmptyCase cases[] = {
        {"no table of the year", at(2011, 1, 1), at(2011, 12, 31, 23, 59, 59)},
        {"start in a later year than the end", at(2010, 1, 1), at(2009, 12, 31)},
        {"a year before 2000 is not another year's table", at(1999, 1, 1), at(1999, 12, 31)},
    };
    for (const EmptyCase& c : cases) {
        prompt.shown.clear();
        // The silent call comes first, so the single message counted further down can only be from
        // the second call.
        EXPECT_TRUE(build(c.from, c.to, 0, false).isEmpty()) << c.name;
        EXPECT_TRUE(prompt.shown.isEmpty()) << c.name;

        EXPECT_TRUE(build(c.from, c.to, 0, true).isEmpty()) << c.name;
        // ASSERT stops the test here, because the lines below read the first entry.
        ASSERT_EQ(prompt.shown.size(), 1) << c.name;
        EXPECT_EQ(prompt.shown[0].text, noMessage);
        EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Dosya Arama"));
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
        EXPECT_FALSE(prompt.shown[0].question);
    }
}

TEST_F(RecordQueryTest, ProgramDataModuleIsUsedByTheShortForm) {
    addYearTables({2009});
    // The short form works on the global FrZData. It is set, cleared and then put back, since
    // later tests in the same process share it; with no module the call must raise an AppError and
    // not touch the null pointer.
    TFrZData* const previous = FrZData;
    FrZData = &data();
    const QString text = BuildRecordQuery(at(2009, 1, 1), at(2009, 2, 1), 0, false, prompt);
    FrZData = nullptr;
    EXPECT_THROW(BuildRecordQuery(at(2009, 1, 1), at(2009, 2, 1), 0, false, prompt), AppError);
    FrZData = previous;
    // build() passes the module itself, so both forms must give the same text.
    EXPECT_EQ(text, build(at(2009, 1, 1), at(2009, 2, 1)));
}

// No fixture is used, because it would open the databases. A failed listing must not pass for a
// period without tables: the message is asked for here, yet only the error may come.
TEST(RecordQueryErrors, ListingTablesWithoutAConnectionRaises) {
    TFrZData unopened;
    RecordingPrompt prompt;
    EXPECT_THROW(BuildRecordQuery(unopened, at(2009, 1, 1), at(2009, 2, 1), 0, true, prompt),
                 AppError);
    EXPECT_TRUE(prompt.shown.isEmpty());
}

// Reads of two years and two probes, some with a definition.
class RecordQueryReaderTest : public RecordQueryTest {
protected:
    void SetUp() override {
        RecordQueryTest::SetUp();
        // 2009 gets no table, so a period from 2008 to 2010 crosses a gap.
        addYearTables({2008, 2010});
        // Both definitions have SICIL 5 and differ only in TIP, so a join on SICIL alone would
        // give reads the wrong name or double them.
        exec(QStringLiteral(
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 5, 'Ayşe Işık Çağlayanoğlu')"));
        exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 5, 'Kapı')"));
        // Without a column list the values follow the table's own order: KALEMNO, ZAMAN, KAYITNO,
        // SICIL, TIP, SORGU. The rows are not entered in the order the tests expect, so the reader
        // has to sort them.
        const char* rows[] = {
            "INSERT INTO DE2008 VALUES (2, '31.12.2008 10:00:00', 4, 5, 1, 0)",
            "INSERT INTO DE2008 VALUES (1, '31.12.2008 23:59:59.123', 7, 5, 2, 3)",
            "INSERT INTO DE2008 VALUES (1, '30.12.2008 12:00:00', 9, 9, 2, 0)",
            "INSERT INTO DE2008 VALUES (1, '29.12.2008 12:00:00', 1, 5, 1, 0)",
            // A read of New Year's Eve filed in the next year's table.
            "INSERT INTO DE2010 VALUES (1, '31.12.2008 23:59:59.123', 2, 5, 1, NULL)",
            "INSERT INTO DE2010 VALUES (2, '01.01.2010 07:00:00', 1, 7, 32, 0)",
            "INSERT INTO DE2010 VALUES (1, '02.01.2010 00:00:00', 3, 5, 1, 0)",
            "INSERT INTO DE2010 VALUES (1, '02.01.2010 00:00:01', 4, 5, 1, 0)",
        };
        for (const char* row : rows)
            exec(QString::fromUtf8(row));
        data().commitMain();
    }

    QList<PatrolRead> readPeriod(double from, double to, qint32 probe = 0) {
        return RecordQueryReader::read(data().ZCon(), build(from, to, probe));
    }
};

TEST_F(RecordQueryReaderTest, RowsComeByProbeTimeAndRecordNumberWithNamesAndYears) {
    const QList<PatrolRead> rows = readPeriod(at(2008, 12, 30), at(2010, 1, 2));
    struct Expected {
        qint32 kalemNo;
        double zaman;
        qint32 kayitNo;
        qint32 sicil;
        qint32 tip;
        qint32 sorgu;
        const char* ad; // nullptr: no definition
        qint32 dosya;
    };
    // Six of the eight rows remain: the read of 29.12.2008 lies before the period and the one at
    // 00:00:01 on 02.01.2010 after it. Two reads of probe 1 share the time 23:59:59.123, so the
    // record number decides and 2 comes before 7. DOSYA is the year of the table, not of the read,
    // hence 2010 for the first of them, whose NULL in SORGU is read as 0.
    const Expected expected[] = {
        {1, at(2008, 12, 30, 12), 9, 9, 2, 0, nullptr, 2008},
        {1, at(2008, 12, 31, 23, 59, 59, 123), 2, 5, 1, 0, "Ayşe Işık Çağlayanoğlu", 2010},
        {1, at(2008, 12, 31, 23, 59, 59, 123), 7, 5, 2, 3, "Kapı", 2008},
        {1, at(2010, 1, 2), 3, 5, 1, 0, "Ayşe Işık Çağlayanoğlu", 2010},
        {2, at(2008, 12, 31, 10), 4, 5, 1, 0, "Ayşe Işık Çağlayanoğlu", 2008},
        {2, at(2010, 1, 1, 7), 1, 7, 32, 0, nullptr, 2010},
    };
    // The sizes must agree before the loop, which uses the row index on the expected array too.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const PatrolRead& row = rows[i];
        const Expected& want = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row.KALEMNO, want.kalemNo);
        // Day counts are floating-point numbers, so they are compared as milliseconds, where tiny
        // differences in the fraction do not count.
        EXPECT_EQ(DayCountToMsecs(row.ZAMAN), DayCountToMsecs(want.zaman));
        EXPECT_EQ(row.KAYITNO, want.kayitNo);
        EXPECT_EQ(row.SICIL, want.sicil);
        EXPECT_EQ(row.TIP, want.tip);
        EXPECT_EQ(row.SORGU, want.sorgu);
        // AD is empty when there is no definition, so hasName is what tells that from a definition
        // with an empty name.
        EXPECT_EQ(row.hasName, want.ad != nullptr);
        EXPECT_EQ(row.AD, want.ad ? QString::fromUtf8(want.ad) : QString());
        EXPECT_EQ(row.DOSYA, want.dosya);
    }
}

TEST_F(RecordQueryReaderTest, MidnightEndIncludesTheFirstSecondOfThatDayOnly) {
    QList<qint32> numbers;
    // The end is written as '02.01.2010', which the server takes as midnight. Record 3, at exactly
    // 00:00:00, is therefore in, and record 4, one second later, is out.
    for (const PatrolRead& row : readPeriod(at(2010, 1, 1, 8), at(2010, 1, 2), 1))
        numbers.append(row.KAYITNO);
    EXPECT_EQ(numbers, QList<qint32>{3});
}

TEST_F(RecordQueryReaderTest, EmptyTextReadsNothingAndABrokenTextRaises) {
    // An empty text is what BuildRecordQuery returns for a period without tables, so the reader
    // takes it as no reads, while a text the server rejects is an error.
    EXPECT_TRUE(RecordQueryReader::read(data().ZCon(), QString()).isEmpty());
    EXPECT_TRUE(RecordQueryReader::orderedText(QString()).isEmpty());
    EXPECT_THROW(RecordQueryReader::read(data().ZCon(), QStringLiteral("select * from DE1999")),
                 AppError);
}

// The text a dataset opens gives the same rows in the same order.
TEST_F(RecordQueryReaderTest, OrderedTextKeepsTheReadersOrder) {
    const QString text = build(at(2008, 12, 30), at(2010, 1, 2));
    QList<qint32> fromReader;
    for (const PatrolRead& row : RecordQueryReader::read(data().ZCon(), text))
        fromReader.append(row.KAYITNO * 10000 + row.DOSYA);
    QSqlQuery query(data().ZCon());
    ASSERT_TRUE(query.exec(RecordQueryReader::orderedText(text)))
        << query.lastError().text().toStdString();
    QList<qint32> fromText;
    while (query.next())
        fromText.append(query.value(QStringLiteral("KAYITNO")).toInt() * 10000 +
                        query.value(QStringLiteral("DOSYA")).toInt());
    EXPECT_EQ(fromText, fromReader);
    // Two empty lists would be equal too, so the count makes sure that rows were compared.
    EXPECT_EQ(fromText.size(), 6);
}

} // namespace
