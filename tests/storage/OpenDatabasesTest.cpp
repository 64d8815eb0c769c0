#include "StorageFixture.h"

#include "core/AppConfig.h"
#include "core/AppError.h"
#include "core/AppPaths.h"
#include "storage/FirebirdClient.h"
#include "storage/SqlScriptRunner.h"
#include "support/RecordingPrompt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <csignal>

namespace {

class OpenDatabasesTest : public StorageTest {
protected:
    // Runs OpenDatabases, which must fail; returns its message.
    QString openFails() {
        try {
            data().OpenDatabases();
        } catch (const AppError& error) {
            return error.message();
        }
        ADD_FAILURE() << "OpenDatabases succeeded";
        return {};
    }

    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList entries(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // A row on ZCon, to tell which database it is on.
    void markMainDatabase(int number) {
        QSqlQuery(data().ZCon())
            .exec(QStringLiteral("INSERT INTO VARDELON (SNO) VALUES (%1)").arg(number));
        data().commitMain();
    }
};

TEST_F(OpenDatabasesTest, DefaultDataFolderIsCreatedAndBusyCursorShown) {
    ASSERT_FALSE(QFileInfo::exists(AppPaths::defaultDataFolder()));
    RecordingPrompt prompt;
    data().setPrompt(&prompt);
    openDatabases();
    EXPECT_TRUE(QFileInfo(AppPaths::defaultDataFolder() + MainDbName).isFile());
    EXPECT_TRUE(data().ZCon().isOpen());
    EXPECT_FALSE(data().ZConCreate().isOpen());
    EXPECT_EQ(data().ZCon().databaseName(), AppPaths::defaultDataFolder() + MainDbName);
    EXPECT_EQ(prompt.busyCalls, 2);
    EXPECT_EQ(prompt.busyDepth, 0);
}

// The database client takes SIGINT and SIGTERM over at its first attach and then
// swallows them; the program's own handling (here: the default, ending the
// process) must be back in force once the databases are open.
TEST_F(OpenDatabasesTest, TerminationSignalsKeepTheProgramsOwnHandling) {
    openDatabases();
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        struct sigaction current {};
        ASSERT_EQ(sigaction(signalNumber, nullptr, &current), 0);
        EXPECT_EQ(current.sa_handler, SIG_DFL) << "signal " << signalNumber;
    }
}

// The folder text is a prefix: without a separator the file lands beside the folder.
TEST_F(OpenDatabasesTest, DataFolderTextIsUsedAsAPrefix) {
    ASSERT_TRUE(QDir().mkpath(home() + QStringLiteral("Data")));
    AppConfig.VeriTabani = home() + QStringLiteral("Data");
    openDatabases();
    EXPECT_TRUE(QFileInfo(home() + QStringLiteral("DataVardelon2_1.gdb")).isFile());
    EXPECT_TRUE(entries(home() + QStringLiteral("Data")).isEmpty());
}

// Quotes in the path and in the password are doubled in the creation statement.
TEST_F(OpenDatabasesTest, PathWithQuotesAndTurkishLettersWorks) {
    const QString folder = home() + QStringLiteral("Bekçi'nin verisi/");
    ASSERT_TRUE(QDir().mkpath(folder));
    AppConfig.VeriTabani = folder;
    qputenv("VARDELON_DB_PASSWORD", "pa'ss");
    openDatabases();
    qunsetenv("VARDELON_DB_PASSWORD");
    EXPECT_TRUE(data().lastCreatedDatabase());
    EXPECT_EQ(entries(folder), QStringList{MainDbName});
    EXPECT_EQ(data().tableNames(QStringLiteral("DE%")), QStringList{QStringLiteral("DE2014")});
}

TEST_F(OpenDatabasesTest, SwitchingFoldersOpensAnExistingDatabaseWithoutCreatingIt) {
    const QString folderA = home() + QStringLiteral("A/");
    const QString folderB = home() + QStringLiteral("B/");
    QDir().mkpath(folderA);
    QDir().mkpath(folderB);
    AppConfig.VeriTabani = folderB;
    openDatabases();
    markMainDatabase(2);

    // a new run: created in A, then switched to B
    data_ = std::make_unique<TFrZData>();
    AppConfig.VeriTabani = folderA;
    openDatabases();
    EXPECT_TRUE(data().lastCreatedDatabase());
    markMainDatabase(1);
    AppConfig.VeriTabani = folderB;
    openDatabases();
    EXPECT_FALSE(data().lastCreatedDatabase());
    EXPECT_TRUE(data().lastCreatedTables().isEmpty());
    EXPECT_EQ(data().ZCon().databaseName(), folderB + MainDbName);
    EXPECT_EQ(mainColumn(QStringLiteral("SELECT SNO FROM VARDELON")), QVariantList{2});
}

// Failures leave nothing behind and keep ZCon on the database it was on.
struct FailureCase {
    const char* name;
    QString (*folder)(const QString& home);
    const char* expectedStart;
    const char* serverWords;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class OpenDatabasesFailure : public OpenDatabasesTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OpenDatabasesFailure, ReportsTheServerErrorAndKeepsTheOldDatabase) {
    openDatabases();
    markMainDatabase(5);
    const QString oldPath = data().ZCon().databaseName();
    // a regular file: no folder can be made below it, not even by root
    writeFile(home() + QStringLiteral("plain-file"), "x");

    AppConfig.VeriTabani = GetParam().folder(home());
    QElapsedTimer timer;
    timer.start();
    const QString message = openFails();
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(message.startsWith(QString::fromUtf8(GetParam().expectedStart)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().serverWords), Qt::CaseInsensitive))
        << message.toStdString();
    EXPECT_FALSE(data().lastCreatedDatabase());
    EXPECT_FALSE(QFileInfo::exists(AppConfig.VeriTabani + MainDbName) &&
                 !AppConfig.VeriTabani.contains(QLatin1Char(':')));
    EXPECT_FALSE(data().ZConCreate().isOpen());
    EXPECT_TRUE(data().ZCon().isOpen());
    EXPECT_EQ(data().ZCon().databaseName(), oldPath);
    EXPECT_EQ(mainColumn(QStringLiteral("SELECT SNO FROM VARDELON")), QVariantList{5});
}

INSTANTIATE_TEST_SUITE_P(
    Folders, OpenDatabasesFailure,
    ::testing::Values(
        FailureCase{"MissingFolder",
                    [](const QString& home) { return home + QStringLiteral("yok/klasor/"); },
                    "Veritabanı oluşturulamadı: ", "No such file or directory"},
        FailureCase{"UnwritableFolder",
                    [](const QString& home) { return home + QStringLiteral("plain-file/"); },
                    "Veritabanı oluşturulamadı: ", "Not a directory"},
        FailureCase{"UnreachableServer",
                    [](const QString&) { return QStringLiteral("127.0.0.1/1:/tmp/x/"); },
                    "Veritabanına bağlanılamadı: ", "127.0.0.1"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A year table that cannot be made (here: its generator name is taken) stops the
// switch; ZCon goes back to the database it was on.
TEST_F(OpenDatabasesTest, FailedYearTableAfterTheSwitchReturnsToTheOldDatabase) {
    const QString folderB = home() + QStringLiteral("B/");
    QDir().mkpath(folderB);
    AppConfig.VeriTabani = folderB;
    setYear(2013);
    openDatabases();
    data_ = std::make_unique<TFrZData>();
    {
        SideConnection side(folderB + MainDbName);
        ASSERT_EQ(side.exec(QStringLiteral("CREATE GENERATOR GEN_DE2014_KAYITNO")), QString());
    }

    setYear(2014);
    AppConfig.VeriTabani = AppPaths::defaultDataFolder();
    openDatabases();
    markMainDatabase(1);
    const QString oldPath = data().ZCon().databaseName();
    AppConfig.VeriTabani = folderB;
    const QString message = openFails();
    EXPECT_TRUE(message.startsWith(QStringLiteral("SQL komutu çalıştırılamadı: ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("GEN_DE2014_KAYITNO"))) << message.toStdString();
    EXPECT_EQ(data().lastCreatedTables(), QStringList{QStringLiteral("AR2014")});
    EXPECT_FALSE(data().ZConCreate().isOpen());
    EXPECT_EQ(data().ZCon().databaseName(), oldPath);
    EXPECT_EQ(mainColumn(QStringLiteral("SELECT SNO FROM VARDELON")), QVariantList{1});
    EXPECT_FALSE(data().mainAutoCommit());
}

// On a server the file cannot be looked at; an attach tells a missing file apart
// from every other failure.
TEST_F(OpenDatabasesTest, ProbeTellsAMissingDatabaseFromOtherFailures) {
    openDatabases();
    const QString user = QStringLiteral("SYSDBA");
    const QString password = QStringLiteral("quiltbark");
    EXPECT_EQ(FirebirdClient::probe(mainDbPath(), user, password),
              FirebirdClient::Presence::Present);
    EXPECT_EQ(FirebirdClient::probe(home() + QStringLiteral("none.gdb"), user, password),
              FirebirdClient::Presence::Missing);
    writeFile(home() + QStringLiteral("text.gdb"), QByteArray(20000, 'x'));
    EXPECT_THROW(FirebirdClient::probe(home() + QStringLiteral("text.gdb"), user, password),
                 AppError);
    // a missing folder reads as a missing file too: creating it then names the folder
    EXPECT_EQ(FirebirdClient::probe(home() + QStringLiteral("none/x.gdb"), user, password),
              FirebirdClient::Presence::Missing);
}

TEST_F(OpenDatabasesTest, FileThatIsNotADatabaseIsReportedAndLeftAlone) {
    QDir().mkpath(AppConfig.VeriTabani);
    const QByteArray content = "this is not a database\n";
    writeFile(mainDbPath(), content);
    const QString message = openFails();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Veritabanına bağlanılamadı: ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(mainDbPath())) << message.toStdString();
    QFile file(mainDbPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
    EXPECT_FALSE(data().ZCon().isOpen());
}

// The log windows work on a copy of the main database in the same folder.
TEST_F(OpenDatabasesTest, LogConnectionOpensTheCopyInTheDataFolder) {
    openDatabases();
    EXPECT_THROW(data().connectLog(), AppError); // no copy yet
    data_.reset();                               // a copy is taken of a detached file only
    ASSERT_TRUE(QFile::copy(mainDbPath(), AppConfig.VeriTabani + LogDbName));
    data_ = std::make_unique<TFrZData>();
    openDatabases();
    data().connectLog();
    EXPECT_EQ(data().ZConLog().databaseName(), AppConfig.VeriTabani + LogDbName);
    SqlScriptRunner::run(data().ZConLog(), TFrZData::LogYarat());
    SqlScriptRunner::run(data().ZConLog(), TFrZData::LogKayitYarat());
    data().setDeSil(QStringLiteral("DROP TABLE DE2014"));
    SqlScriptRunner::run(data().ZConLog(), data().DeSil());
    SqlScriptRunner::run(data().ZConLog(), TFrZData::DeScriptFor(QStringLiteral("DE2014_A")));
    SideConnection log(AppConfig.VeriTabani + LogDbName);
    EXPECT_EQ(log.column(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE "
                                        "RDB$RELATION_NAME IN ('LOG', 'LOGKAYIT', 'DE2014', "
                                        "'DE2014_A') ORDER BY 1")),
              (QVariantList{QStringLiteral("DE2014_A"), QStringLiteral("LOG"),
                            QStringLiteral("LOGKAYIT")}));
    EXPECT_EQ(log.exec(QStringLiteral("INSERT INTO DE2014_A (KALEMNO, ZAMAN) VALUES (1, "
                                      "CURRENT_TIMESTAMP)")),
              QString());
    EXPECT_EQ(log.scalar(QStringLiteral("SELECT KAYITNO FROM DE2014_A")).toInt(), 1);
    // the main database keeps its table
    EXPECT_EQ(data().tableNames(QStringLiteral("DE2014")), QStringList{QStringLiteral("DE2014")});
}

TEST_F(OpenDatabasesTest, TableNamesListsUserTablesByPattern) {
    openDatabases();
    EXPECT_EQ(data().tableNames(QStringLiteral("TUR%")),
              (QStringList{QStringLiteral("TUR"), QStringLiteral("TUR1"), QStringLiteral("TUR2")}));
    EXPECT_EQ(data().tableNames(QStringLiteral("DE2014")), QStringList{QStringLiteral("DE2014")});
    EXPECT_TRUE(data().tableNames(QStringLiteral("RDB$%")).isEmpty());
    // the pattern is a value, never SQL
    EXPECT_TRUE(data().tableNames(QStringLiteral("X' OR 1=1 --")).isEmpty());
}

// Auto-commit is off on ZCon: another client sees the changes once they are committed.
TEST_F(OpenDatabasesTest, MainConnectionKeepsChangesUntilCommitted) {
    openDatabases();
    QSqlQuery insert(data().ZCon());
    ASSERT_TRUE(insert.exec(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (1, 'Kapı')")));
    SideConnection side(mainDbPath());
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT COUNT(*) FROM GUZERGAH")).toInt(), 0);
    data().commitMain();
    EXPECT_EQ(side.column(QStringLiteral("SELECT AD FROM GUZERGAH")),
              QVariantList{QStringLiteral("Kapı")});
    EXPECT_FALSE(data().mainAutoCommit());

    // still in a transaction after the commit
    ASSERT_TRUE(insert.exec(QStringLiteral("INSERT INTO GUZERGAH (GNO) VALUES (2)")));
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT COUNT(*) FROM GUZERGAH")).toInt(), 1);

    // auto-commit on commits what is pending, then every statement on its own
    data().setMainAutoCommit(true);
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT COUNT(*) FROM GUZERGAH")).toInt(), 2);
    ASSERT_TRUE(insert.exec(QStringLiteral("INSERT INTO GUZERGAH (GNO) VALUES (3)")));
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT COUNT(*) FROM GUZERGAH")).toInt(), 3);
}

// Closing the connection (a folder switch, the end of the program) never throws
// away what the operator entered.
TEST_F(OpenDatabasesTest, PendingChangesSurviveASwitchAndTheEndOfTheProgram) {
    openDatabases();
    const QString firstPath = mainDbPath();
    ASSERT_TRUE(
        QSqlQuery(data().ZCon()).exec(QStringLiteral("INSERT INTO SOFOR (SNO) VALUES (1)")));
    AppConfig.VeriTabani = home() + QStringLiteral("other/");
    QDir().mkpath(AppConfig.VeriTabani);
    openDatabases();
    ASSERT_TRUE(
        QSqlQuery(data().ZCon()).exec(QStringLiteral("INSERT INTO SOFOR (SNO) VALUES (2)")));
    data_.reset();

    SideConnection first(firstPath);
    EXPECT_EQ(first.column(QStringLiteral("SELECT SNO FROM SOFOR")), QVariantList{1});
    SideConnection second(mainDbPath());
    EXPECT_EQ(second.column(QStringLiteral("SELECT SNO FROM SOFOR")), QVariantList{2});
}

} // namespace
