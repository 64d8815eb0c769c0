// The record log on a real log database: "Güncelle" (RecordLogImport), the list
// (RecordLogList) and "Aktar" (RecordLogTransfer).
#include "logs/RecordLogImport.h"
#include "logs/RecordLogList.h"
#include "logs/RecordLogTransfer.h"

#include "StorageFixture.h"
#include "core/AppConfig.h"
#include "core/AppError.h"
#include "core/LogFolder.h"
#include "logs/LogWorkingCopy.h"
#include "storage/Dataset.h"
#include "support/RecordingPrompt.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// A serial download of three records and a USB download of five; the USB file
// also holds the earliest record. Together: a guard twice, a checkpoint, the two
// probe events, a TOM without a definition, a vehicle and an event code.
const QByteArray serialBackup = QByteArray::fromHex("010614100005D4C3B2A10000000000"
                                                    "01061410050044332211"
                                                    "0000000000"
                                                    "01261410100001000000"
                                                    "0000000000");
const QByteArray usbBackup = QByteArray::fromHex("02060E0800000DF0AD0B"
                                                 "02460E081E001E000000"
                                                 "1F050E173B3BD4C3B2A1"
                                                 "02060E09000088776655"
                                                 "02060E090F0099999999");
// The part between "K_" and ".Vlg" is the download time; the import stores it as text in
// ACIKLAMA1, here 20140601_103000.
const QString serialName = QStringLiteral("K_20140601_103000.Vlg");
const QString usbName = QStringLiteral("K_20140602_093000.Vlg");

// Gives each test opened databases, an empty log folder under home() and four TOM definitions.
// Tests put backup files into the folder, import them into LOGKAYIT, and may then open the list on
// that table and transfer its rows into DE2014_A.
class RecordLogTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        openDatabases();
        LogFolder = home() + QStringLiteral("Log/");
        QDir().mkpath(LogFolder);
        addDefinitions();
        // Comes after the definitions are inserted and committed on the main connection: the list
        // is opened on the log connection and is expected to show their names.
        LogWorkingCopy::refresh(data());
    }
    void TearDown() override {
        LogFolder.clear();
        StorageTest::TearDown();
    }

    void addDefinitions() {
        // The order is TIP, SICIL, AD, TOMID. The lower case id must still match the upper case
        // 0000A1B2C3D4 that the import writes.
        const char* rows[] = {
            "(1, 7, 'Ayşe Işık', '0000a1b2c3d4')", // typed in lower case
            "(2, 3, 'Kapı 1', '000011223344')",
            "(4, 12, '34 ABC 12', '000055667788')",
            "(3, 5, 'Yangın', '000099999999')",
        };
        QSqlQuery insert(data().ZCon());
        for (const char* values : rows) {
            ASSERT_TRUE(insert.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) "
                                                   "VALUES ") +
                                    QString::fromUtf8(values)))
                << insert.lastError().text().toStdString();
        }
        data().commitMain();
    }

    // The file is closed when the function returns, so its bytes are on disk before an import
    // reads them.
    static void writeBackup(const QString& name, const QByteArray& bytes) {
        QFile file(LogFolder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Rows of the log database, each as its columns joined by "|".
    QStringList logRows(const QString& sql) {
        QSqlQuery query(data().ZConLog());
        // A non-fatal check, because the fatal ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        QStringList rows;
        while (query.next()) {
            QStringList columns;
            for (int i = 0; i < query.record().count(); ++i) {
                const QVariant value = query.value(i);
                // NULL becomes "-" so that it differs from an empty text. Date-times get a fixed
                // format, and the trim removes the blanks that pad fixed-width columns.
                columns.append(
                    value.isNull() ? QStringLiteral("-")
                    : value.typeId() == QMetaType::QDateTime
                        ? value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                        : value.toString().trimmed());
            }
            rows.append(columns.join(QLatin1Char('|')));
        }
        return rows;
    }
    // Looks in Firebird's system table of relations. Unquoted names are stored there in upper
    // case, so the argument must be upper case too.
    bool logTableExists(const QString& table) {
        return !logRows(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'")
                            .arg(table))
                    .isEmpty();
    }

    // Makes a new importer for each call but passes the shared prompt, so the progress steps of
    // several imports in one test add up.
    RecordLogImportResult import() {
        RecordLogImport importer(data(), prompt);
        return importer.run();
    }

    RecordingPrompt prompt;
};

TEST_F(RecordLogTest, WithoutBackupFilesTheTablesAreMadeEmpty) {
    const RecordLogImportResult result = import();
    EXPECT_EQ(result.files, 0);
    EXPECT_EQ(result.rows, 0);
    EXPECT_TRUE(logTableExists(QStringLiteral("LOGKAYIT")));
    EXPECT_TRUE(logTableExists(QStringLiteral("DE2014_A")));
    EXPECT_FALSE(logTableExists(QStringLiteral("DE2014"))) << "the copy of the year table goes";
    EXPECT_TRUE(logRows(QStringLiteral("SELECT * FROM LOGKAYIT")).isEmpty());
    // With no files there is no reading step, just the closing one.
    ASSERT_EQ(prompt.progressSteps.size(), 1);
    EXPECT_EQ(prompt.progressSteps.last().first, QStringLiteral("İşlem Tamamlandı."));
    // Zero means each busy state that was begun was also ended; the next check makes sure there
    // was one at all.
    EXPECT_EQ(prompt.busyDepth, 0);
    EXPECT_GT(prompt.busyCalls, 0);
}

// Two backups give 3 + 5 = 8 rows; the "Log_" file in the same folder is not counted among the
// files.
TEST_F(RecordLogTest, ImportWritesOneRowPerSlotWithProgressPerFile) {
    writeBackup(serialName, serialBackup);
    writeBackup(usbName, usbBackup);
    writeBackup(QStringLiteral("Log_20140601.Vlg"), QByteArray(56, '\1')); // not a backup
    const RecordLogImportResult result = import();
    EXPECT_EQ(result.files, 2);
    EXPECT_EQ(result.rows, 8);
    EXPECT_TRUE(result.skipped.isEmpty());
    // The percentage is the number of finished files over all files, reported before a file is
    // read: 0 of 2 is 0 and 1 of 2 is 50. The 100 comes with the closing text.
    const QList<QPair<QString, int>> progress = {
        {QStringLiteral("Kayıtlar Okunuyor : 0 / 100"), 0},
        {QStringLiteral("Kayıtlar Okunuyor : 50 / 100"), 50},
        {QStringLiteral("İşlem Tamamlandı."), 100},
    };
    EXPECT_EQ(prompt.progressSteps, progress);
    // TARIH is the same for the whole import, while SAAT holds the time of each record. DOSYAADI
    // carries the TOM number and ACIKLAMA1 the download time, in spite of their names.
    EXPECT_EQ(logRows(QStringLiteral("SELECT TARIH, ISLEM, SONUC, SAAT, DOSYAADI, ACIKLAMA1 "
                                     "FROM LOGKAYIT WHERE ACIKLAMA1 = '20140601_103000'")),
              (QStringList{
                  "15.06.2014 12:00:00|32465|-|01.06.2014 10:00:05|0000A1B2C3D4|20140601_103000",
                  "15.06.2014 12:00:00|32465|-|01.06.2014 10:05:00|000011223344|20140601_103000",
                  "15.06.2014 12:00:00|32465|-|01.06.2014 10:10:00|000000000001|20140601_103000",
              }));
    EXPECT_EQ(logRows(QStringLiteral("SELECT COUNT(*) FROM LOGKAYIT WHERE ACIKLAMA1 = "
                                     "'20140602_093000'")),
              QStringList{QStringLiteral("5")});
}

// Bad slots and empty files are passed over, never the end of the run.
TEST_F(RecordLogTest, ImportSkipsEmptyFilesAndInvalidSlots) {
    writeBackup(QStringLiteral("K_20140501_080000.Vlg"), QByteArray());
    writeBackup(QStringLiteral("K_20140502_080000.Vlg"),
                QByteArray::fromHex("310614100005D4C3B2A10000000000"
                                    "010614100005D4C3B2A10000000000"));
    const RecordLogImportResult result = import();
    // The empty file still counts as a file. The second one yields one row, because its first slot
    // carries 31 June, a date that does not exist, and its other slot is read normally.
    EXPECT_EQ(result.files, 2);
    EXPECT_EQ(result.rows, 1);
    ASSERT_EQ(result.skipped.size(), 1);
    EXPECT_EQ(result.skipped[0].fileName, QStringLiteral("K_20140502_080000.Vlg"));
    // Slots are counted from 1, and the message shows the same number.
    EXPECT_EQ(result.skipped[0].slot, 1);
    EXPECT_EQ(RecordLogImport::skippedMessage(result),
              QStringLiteral("Yedek dosyalarının okunamayan bölümleri listeye alınmadı:\n"
                             "K_20140502_080000.Vlg, kayıt 1: geçersiz tarih/saat "
                             "31.06.2014 10:00:05"));
    // The empty first file shows no progress of its own.
    ASSERT_EQ(prompt.progressSteps.size(), 2);
    // The second of two files reports 50, as one of two is done by then; the empty first file is
    // counted in that share.
    EXPECT_EQ(prompt.progressSteps[0].first, QStringLiteral("Kayıtlar Okunuyor : 50 / 100"));
}

// Two downloads in the same second leave K_..._2.Vlg beside K_....Vlg: both are
// read, with the same download time. A link in the log folder is not followed.
TEST_F(RecordLogTest, NumberedBackupFilesAreReadAndLinksLeftOut) {
    writeBackup(serialName, serialBackup);
    writeBackup(QStringLiteral("K_20140601_103000_2.Vlg"), usbBackup);
    const QString elsewhere = home() + QStringLiteral("kayitlar.Vlg");
    // The link target is a valid backup outside the log folder. Following the link would add its
    // three records and give 11 rows instead of 8.
    QFile::copy(LogFolder + serialName, elsewhere);
    ASSERT_TRUE(QFile::link(elsewhere, LogFolder + QStringLiteral("K_20140603_100000.Vlg")));

    const RecordLogImportResult result = import();
    // The link is counted as a file although nothing is read from it; it appears in the skipped
    // message instead.
    EXPECT_EQ(result.files, 3);
    EXPECT_EQ(result.rows, 8);
    // The "_2" is not part of the download time, so the 3 rows of one file and the 5 of the other
    // fall into a single group.
    EXPECT_EQ(logRows(QStringLiteral("SELECT ACIKLAMA1, COUNT(*) FROM LOGKAYIT GROUP BY 1")),
              QStringList{QStringLiteral("20140601_103000|8")});
    EXPECT_EQ(RecordLogImport::skippedMessage(result),
              QStringLiteral("Yedek dosyalarının okunamayan bölümleri listeye alınmadı:\n"
                             "K_20140603_100000.Vlg: sembolik bağlantı; yalnızca normal dosyalar "
                             "okunur"));
}

// A second "Güncelle" on the same copy: no table to drop is missing and the
// rebuild table (with its generator) starts over.
TEST_F(RecordLogTest, SecondImportStartsOver) {
    writeBackup(serialName, serialBackup);
    import();
    Dataset qryLog(Dataset::Kind::Query);
    RecordLogList list(qryLog);
    list.open(data().ZConLog());
    // Stores three rows, so the next import finds a filled DE2014_A and a generator that has
    // already counted up.
    RecordLogTransfer(data(), prompt).run(qryLog, QStringLiteral("DE2014_A"));
    // Closed before the next import drops and rebuilds the table this query has read.
    qryLog.close();

    writeBackup(usbName, usbBackup);
    const RecordLogImportResult again = import();
    // Both files are read again into a new table; keeping the earlier rows would give 11.
    EXPECT_EQ(again.rows, 8);
    EXPECT_EQ(logRows(QStringLiteral("SELECT COUNT(*) FROM LOGKAYIT")), QStringList{"8"});
    EXPECT_TRUE(logRows(QStringLiteral("SELECT * FROM DE2014_A")).isEmpty());
    list.open(data().ZConLog());
    RecordLogTransfer(data(), prompt).run(qryLog, QStringLiteral("DE2014_A"));
    // The numbers run from 1 to 8 again. Had the generator survived the second import, they would
    // go on after the three used before.
    EXPECT_EQ(logRows(QStringLiteral("SELECT MIN(KAYITNO), MAX(KAYITNO) FROM DE2014_A")),
              QStringList{"1|8"});
}

TEST_F(RecordLogTest, AFailingTableStatementIsAnError) {
    import();
    // A view on LOGKAYIT keeps the table from being dropped.
    QSqlQuery view(data().ZConLog());
    // Firebird refuses to drop a table that a view depends on, so the second import fails at that
    // statement.
    ASSERT_TRUE(view.exec(QStringLiteral("CREATE VIEW V_KAYIT AS SELECT SAAT FROM LOGKAYIT")));
    try {
        import();
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("SQL komutu çalıştırılamadı: ")))
            << error.message().toStdString();
    }
    // The busy state must be ended on the error path as well.
    EXPECT_EQ(prompt.busyDepth, 0);
}

// The log database closed while the second file is read: an error, and
// LOGKAYIT keeps none of the first file's rows.
TEST_F(RecordLogTest, AnImportCutOffOnTheWayLeavesNoRows) {
    // Uses the progress call as a hook: with two files, 50 is reported after the first file and
    // before the second, so the connection closes right between them.
    struct ClosingPrompt : RecordingPrompt {
        QSqlDatabase log;
        void progress(const QString& text, int percent) override {
            RecordingPrompt::progress(text, percent);
            if (percent == 50)
                log.close();
        }
    } closing;
    // QSqlDatabase objects are handles to a shared connection, so closing this copy also closes
    // the one the import works with.
    closing.log = data().ZConLog();
    writeBackup(serialName, serialBackup);
    writeBackup(usbName, usbBackup);
    try {
        RecordLogImport(data(), closing).run();
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Kayıt günlüğüne yazılamadı: veritabanı "
                                                  "bağlantısı açık değil."));
    }
    EXPECT_EQ(closing.busyDepth, 0);
    // The connection was closed on purpose and has to be opened again before the table can be
    // queried.
    ASSERT_TRUE(closing.log.open()) << closing.log.lastError().text().toStdString();
    // The query itself succeeds, so the table is there; just the rows of the interrupted import
    // are gone.
    EXPECT_EQ(logRows(QStringLiteral("SELECT COUNT(*) FROM LOGKAYIT")), QStringList{"0"});
}

TEST_F(RecordLogTest, ListJoinsTheDefinitionsInTimeOrder) {
    writeBackup(serialName, serialBackup);
    writeBackup(usbName, usbBackup);
    import();
    Dataset qryLog(Dataset::Kind::Query);
    RecordLogList list(qryLog);
    list.open(data().ZConLog());
    QStringList rows;
    for (int row = 0; row < qryLog.recordCount(); ++row) {
        QStringList columns;
        // "dosyaadi" is the TOM number and "DOSYA_ADI" the download time, two different columns
        // despite the similar names.
        for (const char* field : {"AdStr", "Tur", "ZAMAN", "dosyaadi", "DOSYA_ADI"}) {
            const QVariant value = qryLog.value(row, QLatin1String(field));
            columns.append(value.typeId() == QMetaType::QDateTime
                               ? value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                               : value.toString());
        }
        rows.append(columns.join(QLatin1Char('|')));
    }
    // Sorted by ZAMAN across both files, so the earliest record comes first although it is in the
    // later download. A TOM without a definition keeps its row with an empty name, the two probe
    // events get a text in brackets, and the vehicle has a name but an empty kind.
    EXPECT_EQ(rows,
              (QStringList{
                  "Ayşe Işık|GÜVENLİK GÖREVLİSİ|31.05.2014 23:59:59|0000A1B2C3D4|20140602_093000",
                  "Ayşe Işık|GÜVENLİK GÖREVLİSİ|01.06.2014 10:00:05|0000A1B2C3D4|20140601_103000",
                  "Kapı 1|Güvenlik Noktası|01.06.2014 10:05:00|000011223344|20140601_103000",
                  "(Metal Teması)||01.06.2014 10:10:00|000000000001|20140601_103000",
                  "||02.06.2014 08:00:00|00000BADF00D|20140602_093000",
                  "(Çok Sayıda Tanımsız TOM)||02.06.2014 08:30:00|00000000001E|20140602_093000",
                  "34 ABC 12||02.06.2014 09:00:00|000055667788|20140602_093000",
                  "Yangın|Olay|02.06.2014 09:15:00|000099999999|20140602_093000",
              }));
    // Rows are counted from 0 in the order above. The two probe events, rows 3 and 5, count as
    // event rows; the checkpoint in row 2 and the undefined TOM in row 4 are not guard rows.
    EXPECT_TRUE(list.isGuardRow(0));
    EXPECT_FALSE(list.isGuardRow(2));
    EXPECT_FALSE(list.isGuardRow(4));
    EXPECT_TRUE(list.isEventRow(3));
    EXPECT_TRUE(list.isEventRow(5));
    EXPECT_FALSE(list.isEventRow(0));
}

TEST_F(RecordLogTest, TransferRebuildsThePatrolRowsInTimeOrder) {
    writeBackup(serialName, serialBackup);
    writeBackup(usbName, usbBackup);
    import();
    Dataset qryLog(Dataset::Kind::Query);
    RecordLogList list(qryLog);
    list.open(data().ZConLog());
    // The import reported to the same prompt; without this its steps would come before those of
    // the transfer.
    prompt.progressSteps.clear();
    const RecordLogTransferResult result =
        RecordLogTransfer(data(), prompt).run(qryLog, RecordLogImport::rebuildTableName());
    EXPECT_EQ(result.stored, 8);
    EXPECT_EQ(result.skipped, 0);
    EXPECT_TRUE(RecordLogTransfer::skippedMessage(result).isEmpty());
    // KAYITNO follows the time order of the list. TIP and SICIL come from the definition; the
    // probe events have no SICIL and get TIP 32 or 64, and the undefined TOM is stored with both
    // NULL.
    EXPECT_EQ(
        logRows(QStringLiteral(
            "SELECT KAYITNO, KALEMNO, ZAMAN, TIP, SICIL, SORGU FROM DE2014_A ORDER BY KAYITNO")),
        (QStringList{
            "1|1|31.05.2014 23:59:59|1|7|-",
            "2|1|01.06.2014 10:00:05|1|7|-",
            "3|1|01.06.2014 10:05:00|2|3|-",
            "4|1|01.06.2014 10:10:00|32|-|-",
            "5|1|02.06.2014 08:00:00|-|-|-",
            "6|1|02.06.2014 08:30:00|64|-|-",
            "7|1|02.06.2014 09:00:00|4|12|-",
            "8|1|02.06.2014 09:15:00|3|5|-",
        }));
    // One step for each of the 8 rows plus the closing one.
    ASSERT_EQ(prompt.progressSteps.size(), 9);
    // The percentage is cut to a whole number: 1 of 8 is 12.5 and shows as 12. The step names the
    // row being handled, so the eighth reads 100.
    EXPECT_EQ(prompt.progressSteps[0],
              qMakePair(QStringLiteral("Kayıtlar Aktarılıyor : 1 / 8"), 12));
    EXPECT_EQ(prompt.progressSteps[7],
              qMakePair(QStringLiteral("Kayıtlar Aktarılıyor : 8 / 8"), 100));
    // The closing text is not the one the import uses, "İşlem Tamamlandı."; each is compared
    // exactly.
    EXPECT_EQ(prompt.progressSteps[8].first, QStringLiteral("İşlem Tamamlandır"));
}

// Rows the table refuses are left out one by one; the others are kept.
TEST_F(RecordLogTest, TransferSkipsRefusedRowsAndGoesOn) {
    writeBackup(serialName, serialBackup);
    writeBackup(usbName, usbBackup);
    import();
    QSqlQuery rule(data().ZConLog());
    // Refuses TIP 1. The guard occurs twice among the 8 records, so 2 rows are refused and 6
    // stored; rows with a NULL TIP pass.
    ASSERT_TRUE(rule.exec(QStringLiteral(
        "ALTER TABLE DE2014_A ADD CONSTRAINT NO_GUARDS CHECK (TIP IS NULL OR TIP <> 1)")));
    Dataset qryLog(Dataset::Kind::Query);
    RecordLogList list(qryLog);
    list.open(data().ZConLog());
    const RecordLogTransferResult result =
        RecordLogTransfer(data(), prompt).run(qryLog, QStringLiteral("DE2014_A"));
    EXPECT_EQ(result.stored, 6);
    EXPECT_EQ(result.skipped, 2);
    EXPECT_TRUE(RecordLogTransfer::skippedMessage(result).startsWith(
        QStringLiteral("2 kayıt aktarılamadı.\nİlk hata: ")))
        << RecordLogTransfer::skippedMessage(result).toStdString();
    // The database error names the violated constraint, which shows that the reported reason comes
    // from the refused row itself.
    EXPECT_TRUE(result.firstError.contains(QStringLiteral("NO_GUARDS")))
        << result.firstError.toStdString();
    // Each row was committed on its own: another client sees them.
    SideConnection side(AppConfig.VeriTabani + LogDbName);
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT COUNT(*) FROM DE2014_A")).toInt(), 6);
}

TEST_F(RecordLogTest, TransferWithoutTheRebuildTableIsAnError) {
    // Creates LOGKAYIT without running an import, so the list can be opened while DE2014_A does
    // not exist.
    RecordLogImport::ensureLogTable(data().ZConLog());
    Dataset qryLog(Dataset::Kind::Query);
    RecordLogList list(qryLog);
    list.open(data().ZConLog());
    EXPECT_EQ(qryLog.recordCount(), 0);
    // The list is empty, so the error cannot come from storing a row: the missing table is noticed
    // even when there is nothing to transfer.
    EXPECT_THROW(RecordLogTransfer(data(), prompt).run(qryLog, QStringLiteral("DE2014_A")),
                 AppError);
}

} // namespace
