// `vardelon-cli query` on a database whose year tables and reads the test wrote
// through a connection of its own.
#include "StorageFixture.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/SqlScriptRunner.h"
#include "storage/TFrZData.h"
#include "support/CliRunner.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The options are decoded as UTF-8 so that Turkish text in a test reaches the command unchanged.
QStringList query(std::initializer_list<const char*> options) {
    QStringList arguments{QStringLiteral("query")};
    for (const char* option : options)
        arguments.append(QString::fromUtf8(option));
    return arguments;
}

// Bad arguments are refused before any database is touched.
TEST(QueryCommandArguments, BadInputIsRefusedWithExitCode2) {
    // This home never sees init-db, so a run that reached for the database would not find one.
    QTemporaryDir home;
    struct BadCase {
        std::initializer_list<const char*> options;
        const char* message;
    };
    // Days and months need two digits, and a time needs its seconds: "1.1.2009" and "10:00" are
    // refused just as the impossible 32nd day and 25th hour are. The message quotes the date as it
    // was typed. A missing --to and a --to without value have separate messages.
    const BadCase cases[] = {
        {{"--from", "32.01.2009", "--to", "01.02.2009"}, "Geçersiz tarih: '32.01.2009'"},
        {{"--from", "1.1.2009", "--to", "01.02.2009"}, "Geçersiz tarih: '1.1.2009'"},
        {{"--from", "01.01.2009 25:00:00", "--to", "01.02.2009"},
         "Geçersiz tarih: '01.01.2009 25:00:00'"},
        {{"--from", "01.01.2009 10:00", "--to", "01.02.2009"},
         "Geçersiz tarih: '01.01.2009 10:00'"},
        {{"--from", "01.01.2009"}, "--from ve --to tarihleri gerekli"},
        {{"--from", "01.01.2009", "--to"}, "--to seçeneğinin değeri eksik."},
        {{"--from", "01.01.2009", "--to", "01.02.2009", "--probe", "yedi"},
         "Geçersiz kalem numarası: 'yedi'."},
        {{"--from", "01.01.2009", "--to", "01.02.2009", "--kalem", "7"},
         "Bilinmeyen seçenek: --kalem"},
    };
    for (const BadCase& c : cases) {
        const CliRun result = runCli(query(c.options), home.path());
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
    // Checked after all the runs, so none of them may have created the data folder.
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral("Veri"))).exists());
}

// A database made by init-db, with DE2008 and DE2010 and a few reads in them.
class QueryCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        FirebirdEnvironment::prepare();
        const CliRun init = runCli({QStringLiteral("init-db")}, home.path());
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
        // Opened after init-db, which creates the database file. Being local, the connection is
        // closed when SetUp ends, before a test starts the CLI.
        SideConnection side(home.path() + QStringLiteral("/Veri/") + MainDbName);
        // There is deliberately no DE2009: the tests rely on that gap to see how a year without a
        // table is handled.
        for (const char* table : {"DE2008", "DE2010"})
            SqlScriptRunner::run(side.database(), TFrZData::DeScriptFor(QLatin1String(table)));
        // The reads are inserted out of order, so sorted output cannot come from the insertion
        // order. In the year tables the number (SICIL) stands before the type (TIP), the reverse
        // of TANIMLAR here: "9, 2" is number 9 of type 2, which has no definition.
        for (const char* sql : {
                 "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 5, 'Ayşe Işık')",
                 "INSERT INTO DE2010 VALUES (7, '01.01.2010 07:00:00', 2, 9, 2, 0)",
                 "INSERT INTO DE2008 VALUES (7, '31.12.2008 22:15:30', 1, 5, 1, 4)",
                 "INSERT INTO DE2010 VALUES (3, '01.01.2010 08:00:00', 1, 5, 1, 0)",
             })
            ASSERT_EQ(side.exec(QString::fromUtf8(sql)), QString()) << sql;
    }

    CliRun run(const QStringList& arguments) { return runCli(arguments, home.path()); }

    QTemporaryDir home;
};

TEST_F(QueryCommandTest, PrintsTheQueryTextOfTheYearTablesFound) {
    const CliRun result = run(
        query({"--from", "30.12.2008 00:00:00", "--to", "02.01.2009 12:30:00", "--probe", "7"}));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The period touches 2008 and 2009, but just DE2008 exists, so the text has a single select. A
    // time of midnight is dropped from the lower limit, while 12:30:00 stays in the upper one.
    // Without --rows the command prints the query instead of its result.
    EXPECT_EQ(result.out,
              QStringLiteral(
                  "select DE.*, TA.AD,cast(2008 as int) as Dosya from DE2008 DE \n"
                  " left join Tanimlar TA on  DE.TIP = TA.TIP AND DE.SICIL = TA.SICIL \n"
                  "where KALEMNO = 7 AND ZAMAN>='30.12.2008' AND ZAMAN<='02.01.2009 12:30:00' \n"));
}

TEST_F(QueryCommandTest, PeriodWithoutYearTablesEndsWithTheMessageAndExitCode1) {
    // The period lies wholly in the year without a table. The arguments are valid, so the exit
    // code is 1 and not the 2 of a refused command line.
    const CliRun result = run(query({"--from", "01.01.2009", "--to", "31.12.2009 23:59:59"}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    EXPECT_EQ(result.err.trimmed(),
              QStringLiteral("Dosya Arama: Girilen tarihlere ait devriye dosyası bulunamadı."));
}

TEST_F(QueryCommandTest, RowsArePrintedAsJsonInProbeAndTimeOrder) {
    // The period runs from 2008 into 2010 and passes over the missing 2009 without an error. A
    // date without time is accepted as the lower limit.
    const CliRun result =
        run(query({"--from", "30.12.2008", "--to", "02.01.2010 00:00:00", "--rows"}));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8());
    ASSERT_TRUE(document.isArray()) << result.out.toStdString();
    // Probe 3 comes first although its read is the latest; the reads of probe 7 then follow by
    // time across both year tables. The read without definition is kept with a null name, as the
    // left join gives it, and DOSYA tells which year's table a row came from.
    const QJsonArray expected = QJsonDocument::fromJson(R"([
        {"KALEMNO": 3, "ZAMAN": "01.01.2010 08:00:00", "KAYITNO": 1, "SICIL": 5, "TIP": 1,
         "SORGU": 0, "AD": "Ayşe Işık", "DOSYA": 2010},
        {"KALEMNO": 7, "ZAMAN": "31.12.2008 22:15:30", "KAYITNO": 1, "SICIL": 5, "TIP": 1,
         "SORGU": 4, "AD": "Ayşe Işık", "DOSYA": 2008},
        {"KALEMNO": 7, "ZAMAN": "01.01.2010 07:00:00", "KAYITNO": 2, "SICIL": 9, "TIP": 2,
         "SORGU": 0, "AD": null, "DOSYA": 2010}
    ])")
                                    .array();
    EXPECT_EQ(document.array(), expected) << result.out.toStdString();
}

} // namespace
