// `vardelon-cli records` on a home folder of its own: backup files in its Log
// folder, definitions written into the main database by a connection of the test.
#include "StorageFixture.h"
#include "storage/FirebirdEnvironment.h"
#include "support/CliRunner.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture object for each test, so each one starts with an empty home folder
// that is removed along with the fixture. Nothing carries over: a test that needs databases runs
// init-db itself, and ListAndRebuildNeedAnImportFirst depends on finding none.
class RecordsCommandTest : public ::testing::Test {
protected:
    void SetUp() override { FirebirdEnvironment::prepare(); }

    CliRun run(const QStringList& arguments) { return runCli(arguments, home.path()); }
    // --json goes ahead of the verb: records("list", true) runs `--json records list`.
    CliRun records(const QString& action, bool json = false) {
        QStringList arguments{QStringLiteral("records"), action};
        if (json)
            arguments.prepend(QStringLiteral("--json"));
        return run(arguments);
    }

    QString dataFile(const QString& name) const {
        return home.path() + QStringLiteral("/Veri/") + name;
    }
    // mkpath also succeeds on a folder that already exists, so this can be called once per backup.
    // A failed ASSERT_TRUE leaves only this helper, and the calling test runs on. The file is
    // closed when the function returns, before the CLI reads it.
    void writeBackup(const QString& name, const QByteArray& hex) {
        QDir().mkpath(home.path() + QStringLiteral("/Log"));
        QFile file(home.path() + QStringLiteral("/Log/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex(hex));
    }
    // A guard and a checkpoint; the side connection is gone before the CLI
    // copies the file.
    void addDefinitions() {
        // init-db has to run first, because the INSERTs below need TANIMLAR to exist.
        SideConnection main(dataFile(QStringLiteral("Vardelon2_1.gdb")));
        // exec gives back an empty string on success, so a failure prints the error text. TOMID
        // ties a definition to the backup records: the list shows id 0000A1B2C3D4 as Ayşe Işık.
        EXPECT_EQ(main.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES "
                                           "(1, 7, 'Ayşe Işık', '0000A1B2C3D4')")),
                  QString());
        EXPECT_EQ(main.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES "
                                           "(2, 3, 'Kapı 1', '000011223344')")),
                  QString());
    }

    QTemporaryDir home;
};

TEST_F(RecordsCommandTest, ImportListAndRebuild) {
    ASSERT_EQ(run({QStringLiteral("init-db")}).exitCode, 0);
    addDefinitions();
    // Serial: the guard, then a slot dated 31 June.
    writeBackup(QStringLiteral("K_20240601_103000.Vlg"), "010624100005D4C3B2A10000000000"
                                                         "310624100000D4C3B2A10000000000");
    // USB: the checkpoint, the metal contact, the guard at midnight.
    writeBackup(QStringLiteral("K_20240602_093000.Vlg"), "02061808000044332211"
                                                         "022618080A0001000000"
                                                         "030618000000D4C3B2A1");
    const CliRun import = records(QStringLiteral("import"));
    ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
    // The four records are one from the first file, whose second slot is skipped, and three from
    // the second file. The skipped slot is reported on stderr and does not stop the import.
    EXPECT_EQ(import.out, QStringLiteral("Dosya: 2\nKayıt: 4\n"));
    EXPECT_TRUE(import.err.contains(QStringLiteral(
        "Atlandı: K_20240601_103000.Vlg, kayıt 2: geçersiz tarih/saat 31.06.2024 10:00:00")))
        << import.err.toStdString();

    const CliRun list = records(QStringLiteral("list"));
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    // SkipEmptyParts drops the empty piece after the last newline. The metal contact keeps its
    // empty type cell, so its row still has five tab-separated cells, and the record at midnight
    // prints its date without a time.
    EXPECT_EQ(
        list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList{
            "Ayşe Işık\tGÜVENLİK GÖREVLİSİ\t01.06.2024 10:00:05\t0000A1B2C3D4\t20240601_103000",
            "Kapı 1\tGüvenlik Noktası\t02.06.2024 08:00:00\t000011223344\t20240602_093000",
            "(Metal Teması)\t\t02.06.2024 08:10:00\t000000000001\t20240602_093000",
            "Ayşe Işık\tGÜVENLİK GÖREVLİSİ\t03.06.2024\t0000A1B2C3D4\t20240602_093000",
        }));

    const CliRun json = records(QStringLiteral("list"), true);
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).array();
    // Text that is not a JSON array parses to an empty one, so this must stop the test before
    // rows[1] is read.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1].toObject(), (QJsonObject{{"name", "Kapı 1"},
                                               {"type", "Güvenlik Noktası"},
                                               {"time", "02.06.2024 08:00:00"},
                                               {"id", "000011223344"},
                                               {"file", "20240602_093000"}}));

    const CliRun rebuild = records(QStringLiteral("rebuild"), true);
    ASSERT_EQ(rebuild.exitCode, 0) << rebuild.err.toStdString();
    const QJsonObject result = QJsonDocument::fromJson(rebuild.out.toUtf8()).object();
    EXPECT_EQ(result.value(QStringLiteral("stored")).toInt(), 4);
    EXPECT_EQ(result.value(QStringLiteral("skipped")).toInt(), 0);
    // The table carries the current year, although the imported records are dated 2024.
    const QString table = QStringLiteral("DE%1_A").arg(QDate::currentDate().year());
    SideConnection log(dataFile(QStringLiteral("Log2_1.gdb")));
    // In KAYITNO order these are the guard, the checkpoint, the metal contact (32) and the guard
    // again, the same sequence as the listed rows.
    EXPECT_EQ(log.column(QStringLiteral("SELECT TIP FROM %1 ORDER BY KAYITNO").arg(table)),
              (QVariantList{1, 2, 32, 1}));

    // The list reads the log database as import left it.
    EXPECT_EQ(records(QStringLiteral("list")).out, list.out);
}

// No init-db here, so the home has no databases. A missing import ends with exit code 1, whereas a
// malformed command line ends with 2.
TEST_F(RecordsCommandTest, ListAndRebuildNeedAnImportFirst) {
    for (const char* action : {"list", "rebuild"}) {
        const CliRun result = records(QLatin1String(action));
        EXPECT_EQ(result.exitCode, 1) << action;
        EXPECT_TRUE(result.err.contains(QStringLiteral("önce \"records import\" çalıştırın")))
            << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(dataFile(QStringLiteral("Vardelon2_1.gdb"))))
        << "nothing is created for a refused command";
}

TEST_F(RecordsCommandTest, UnknownActionIsRefusedWithUsage) {
    // The three cases are a missing action, an unknown one, and a valid one with an argument too
    // many.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("records")},
          QStringList{QStringLiteral("records"), QStringLiteral("sil")},
          QStringList{QStringLiteral("records"), QStringLiteral("list"), QStringLiteral("x")}}) {
        const CliRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(QStringLiteral("records import|list|rebuild")));
    }
}

} // namespace
