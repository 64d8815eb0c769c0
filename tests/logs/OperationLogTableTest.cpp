/*
 * Writes day files into a temporary log folder, has the LOG table built from them and compares its
 * rows as text. Opening first copies the main database into the log database and then rebuilds
 * LOG, reading the day files in name order. Tests that call the rebuild directly make that copy
 * themselves and can pass in their own file reader to fail at a chosen file. A file that cannot be
 * used is skipped with a reason, while a lost connection ends the rebuild with an error and no
 * rows.
 */
#include "logs/OperationLogTable.h"

#include "StorageFixture.h"
#include "core/AppConfig.h"
#include "core/AppError.h"
#include "core/DayCount.h"
#include "core/LogFolder.h"
#include "logs/DayLogReader.h"
#include "logs/LogWorkingCopy.h"
#include "logs/OperationLog.h"
#include "logs/OperationLogRow.h"
#include "support/RecordingPrompt.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Builds one 56-byte entry. SAHA1 is ten times ADET and SAHA2 is 2, so an entry with ADET 7 must
// show up as 7, 70 and 2. SONUC comes before ADET here, the other way round from the file.
QByteArray entryBytes(double tarih, qint32 islem, qint32 sonuc, qint32 adet,
                      const QString& saat = QString()) {
    OperationLogRecord entry;
    entry.TARIH = tarih;
    entry.ISLEM = islem;
    entry.SONUC = sonuc;
    entry.ADET = adet;
    entry.SAHA1 = adet * 10;
    entry.SAHA2 = 2;
    entry.setSaatText(saat);
    return entry.toBytes();
}

// Gives a moment of June 2014 as the day count that TARIH holds.
double at(int day, int hour, int minute, int second = 0, int msec = 0) {
    return DayCountFromDateTime(QDateTime(QDate(2014, 6, day), QTime(hour, minute, second, msec)));
}

TEST(DayLogReader, WholeEntriesOnlyAndTheFirstIsTheFileStart) {
    EXPECT_TRUE(DayLogReader::entriesOf(QByteArray()).isEmpty());
    // One byte short of a whole entry.
    EXPECT_TRUE(DayLogReader::entriesOf(QByteArray(55, '\1')).isEmpty());

    // The first entry shows as the file start, whatever it holds.
    const QByteArray bytes = entryBytes(1.5, 4, 2, 9) + entryBytes(2.5, 5, 2, 3) +
                             entryBytes(3.5, 6, 1, 4) + QByteArray(20, '\x55');
    // The input has 188 bytes: three entries of 56 and a rest of 20, which is dropped.
    const QList<OperationLogRecord> entries = DayLogReader::entriesOf(bytes);
    ASSERT_EQ(entries.size(), 3);
    // The entry was stored with ISLEM 4 and SONUC 2; reading puts 158 and 1 in their place and
    // leaves ADET and TARIH alone.
    EXPECT_EQ(entries[0].ISLEM, 158);
    EXPECT_EQ(entries[0].SONUC, 1);
    EXPECT_EQ(entries[0].ADET, 9);
    EXPECT_EQ(entries[0].TARIH, 1.5);
    EXPECT_EQ(entries[1].toBytes(), entryBytes(2.5, 5, 2, 3));
    EXPECT_EQ(entries[2].toBytes(), entryBytes(3.5, 6, 1, 4));
}

// Gives each test open databases and an empty log folder of its own.
class OperationLogTableTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        openDatabases();
        // LogFolder is shared by the whole program, so the old value is kept and put back in
        // TearDown; otherwise later tests would work in this test's folder.
        savedFolder_ = LogFolder;
        // Needs the base SetUp to have run, since the folder lies under the test's home.
        LogFolder = home() + QStringLiteral("Log/");
        ASSERT_TRUE(QDir().mkpath(LogFolder));
    }
    void TearDown() override {
        LogFolder = savedFolder_;
        StorageTest::TearDown();
    }

    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(LogFolder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed when it goes out of scope, before a test opens the table.
        file.write(bytes);
    }
    // Two days as the writer leaves them, written in reverse name order so
    // that only the names can put them in order.
    void writeTwoDays() {
        // The leading entry holds zeros for ISLEM and SONUC, and the table must still list it as
        // 158 and 1.
        writeFile(QStringLiteral("Log_20140616.Vlg"), entryBytes(at(16, 8, 0), 0, 0, 0) +
                                                          entryBytes(at(16, 8, 0, 1, 5), 2, 1, 40) +
                                                          entryBytes(at(16, 8, 1), 13, 2, 40));
        writeFile(QStringLiteral("Log_20140615.Vlg"),
                  entryBytes(at(15, 9, 0), 0, 0, 0) +
                      entryBytes(at(15, 9, 0, 0, 123), 9, 1, 7, QStringLiteral("Ayşe")) +
                      entryBytes(at(15, 9, 30), 1, 2, 5));
    }

    // The rows of LOG in the table's natural order, one text per row.
    QStringList logRows() {
        QSqlQuery query(data().ZConLog());
        // Not a fatal check, because googletest allows those only in functions that return
        // nothing.
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT * FROM LOG")))
            << query.lastError().text().toStdString();
        QStringList rows;
        while (query.next()) {
            const OperationLogRow row = OperationLogRow::fromRecord(query.record());
            // TARIH is taken from the query itself to show milliseconds. A null date gives an
            // empty text, so such a row begins with the bar.
            rows.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                            .arg(query.value(QStringLiteral("TARIH"))
                                     .toDateTime()
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))
                            .arg(row.ISLEM)
                            .arg(row.SONUC)
                            .arg(row.ADET)
                            .arg(row.SAHA1)
                            .arg(row.SAHA2)
                            .arg(row.SAAT));
        }
        return rows;
    }

    // Stands in for the user prompt and counts the busy calls.
    RecordingPrompt prompt_;
    QString savedFolder_;
};

// SAAT comes back filled with spaces on the left to 20 characters: 16 spaces and four letters
// here.
const QString Ayse = QString(16, QLatin1Char(' ')) + QStringLiteral("Ayşe");
const QString NoSaat(20, QLatin1Char(' '));

TEST_F(OperationLogTableTest, OpeningListsEveryDayFileInNameAndEntryOrder) {
    writeTwoDays();
    writeFile(QStringLiteral("Log_20140614.Vlg"), QByteArray()); // an empty day adds nothing
    writeFile(QStringLiteral("K_20140615_093000.Vlg"), entryBytes(1, 1, 1, 1)); // not a day file

    const OperationLogTable::Result result = OperationLogTable::open(data(), prompt_);
    // Three entries from each of the two days; the empty file and the K_ file add none.
    EXPECT_EQ(result.rows, 6);
    EXPECT_TRUE(result.skippedFiles.isEmpty());
    EXPECT_EQ(prompt_.busyCalls, 2);
    EXPECT_EQ(prompt_.busyDepth, 0);
    // 15 June comes first although its file was written last.
    EXPECT_EQ(logRows(), (QStringList{
                             QStringLiteral("2014-06-15 09:00:00.000|158|1|0|0|2|") + NoSaat,
                             QStringLiteral("2014-06-15 09:00:00.123|9|1|7|70|2|") + Ayse,
                             QStringLiteral("2014-06-15 09:30:00.000|1|2|5|50|2|") + NoSaat,
                             QStringLiteral("2014-06-16 08:00:00.000|158|1|0|0|2|") + NoSaat,
                             QStringLiteral("2014-06-16 08:00:01.005|2|1|40|400|2|") + NoSaat,
                             QStringLiteral("2014-06-16 08:01:00.000|13|2|40|400|2|") + NoSaat,
                         }));

    // Opening again lists the same rows: LOG is rebuilt, not added to.
    const QStringList first = logRows();
    // Six again, where adding to the old rows would give twelve.
    EXPECT_EQ(OperationLogTable::open(data(), prompt_).rows, 6);
    EXPECT_EQ(logRows(), first);
}

TEST_F(OperationLogTableTest, OpeningCopiesTheMainDatabaseFirst) {
    QSqlQuery insert(data().ZCon());
    ASSERT_TRUE(insert.exec(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (1, 'Bir')")));
    // The test makes no copy itself, so the route can reach the log database only through this
    // call.
    OperationLogTable::open(data(), prompt_);
    QSqlQuery query(data().ZConLog());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT AD FROM GUZERGAH")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("Bir"));
}

TEST_F(OperationLogTableTest, APartialEntryAtTheEndIsLeftOut) {
    writeFile(QStringLiteral("Log_20140615.Vlg"),
              entryBytes(at(15, 9, 0), 0, 0, 0) + entryBytes(at(15, 9, 1), 3, 1, 2) +
                  entryBytes(at(15, 9, 2), 4, 1, 3) + QByteArray(20, '\x41'));
    // Only the three whole entries count; the 20 bytes after them are no row and no error.
    EXPECT_EQ(OperationLogTable::open(data(), prompt_).rows, 3);
    EXPECT_EQ(logRows().size(), 3);
}

// A day file the program may not read is left out; the other days still show.
TEST_F(OperationLogTableTest, AnUnreadableDayFileIsSkipped) {
    writeTwoDays();
    // The rebuild is called directly below, so the copy that opening would make has to be made
    // here.
    LogWorkingCopy::refresh(data());
    // The text the reader returns is the reason for skipping, and it is listed after the file
    // name. Other files go on to the normal reader.
    OperationLogTable table(data().ZConLog(), [](const QString& path, QByteArray& bytes) {
        if (path.endsWith(QStringLiteral("Log_20140615.Vlg")))
            return QStringLiteral("dosya okunamadı: Input/output error");
        return OperationLogTable::readDayFile(path, bytes);
    });
    const OperationLogTable::Result result = table.rebuild(LogFolder);
    EXPECT_EQ(result.skippedFiles,
              QStringList{QStringLiteral("Log_20140615.Vlg: dosya okunamadı: Input/output error")});
    // The three entries of 16 June are all that is left.
    EXPECT_EQ(result.rows, 3);
    const QStringList rows = logRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("2014-06-16 08:00:00.000|158|1|")));
}

// The log folder may be shared with a group: a day file that is a link (to any
// file of the machine) or far too large to be ours is left out with the reason,
// and the other days still show.
TEST_F(OperationLogTableTest, LinksAndHugeDayFilesAreLeftOutWithTheReason) {
    writeTwoDays();
    const QString elsewhere = home() + QStringLiteral("baska.Vlg");
    // The link points at a copy of a good day file, so its content cannot be the reason it is left
    // out.
    ASSERT_TRUE(QFile::copy(LogFolder + QStringLiteral("Log_20140616.Vlg"), elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, LogFolder + QStringLiteral("Log_20140617.Vlg")));
    QFile huge(LogFolder + QStringLiteral("Log_20140618.Vlg"));
    // The limit plus one entry, 67108864 + 56 = 67108920 bytes, is the size the message must name.
    // Resizing gets there without writing the content.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(MaxLogFolderFileSize + 56));
    huge.close();

    const OperationLogTable::Result result = OperationLogTable::open(data(), prompt_);
    EXPECT_EQ(result.skippedFiles,
              (QStringList{QStringLiteral("Log_20140617.Vlg: sembolik bağlantı; yalnızca normal "
                                          "dosyalar okunur"),
                           QStringLiteral("Log_20140618.Vlg: dosya çok büyük (67108920 bayt; en "
                                          "çok 67108864 bayt okunur)")}));
    // Both good days are complete, so a skipped file takes no rows from its neighbours.
    EXPECT_EQ(result.rows, 6);
    EXPECT_EQ(logRows().size(), 6);
}

TEST_F(OperationLogTableTest, AnEntryWithoutAValidDateOrTextIsStillListed) {
    // NaN is no date at all, whereas the 1e12 further down is a number of days too large for one.
    QByteArray damaged = entryBytes(qQNaN(), 5, 1, 0);
    // The text field starts at byte 36, and 10 + 10 new bytes fill its 20 exactly, so the entry
    // keeps its length.
    damaged.replace(
        36, 20, QByteArray("\x81\x8d\x01\xfe\xdd\xf0\xff\x90\x9d\x9e") + QByteArray(10, '\x80'));
    // A good entry goes first because the first one is shown as the file start, which would hide
    // the damaged ISLEM.
    writeFile(QStringLiteral("Log_20140615.Vlg"),
              entryBytes(at(15, 9, 0), 0, 0, 0) + damaged + entryBytes(1e12, 6, 1, 0));
    const OperationLogTable::Result result = OperationLogTable::open(data(), prompt_);
    EXPECT_EQ(result.rows, 3);
    const QStringList rows = logRows();
    ASSERT_EQ(rows.size(), 3);
    // The date is empty, but ISLEM and SONUC are still shown.
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("|5|1|"))) << rows[1].toStdString();
    // The bytes the code page leaves undefined show as "?", the others as they are.
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("|??\u0001şİğÿ???") + QString(10, u'€')))
        << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("|6|1|"))) << rows[2].toStdString();
}

// The connection lost half-way (the log database closed by another part of
// the program, a server gone): the rebuild says so, and the rows it had
// written are not left in LOG as if they were the whole log.
TEST_F(OperationLogTableTest, ARebuildCutOffOnTheWayLeavesLogEmpty) {
    writeTwoDays();
    LogWorkingCopy::refresh(data());
    // Copies of a QSqlDatabase share one connection, so closing this one closes the table's as
    // well.
    QSqlDatabase log = data().ZConLog();
    // Files are read in name order, so the connection goes after 15 June has been read and before
    // 16 June is.
    OperationLogTable table(log, [&](const QString& path, QByteArray& bytes) {
        if (path.endsWith(QStringLiteral("Log_20140616.Vlg")))
            log.close();
        return OperationLogTable::readDayFile(path, bytes);
    });
    try {
        table.rebuild(LogFolder);
        // Reached only if the rebuild did not throw; FAIL returns from the test and is not caught
        // below.
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("İşlem listesi hazırlanamadı: veritabanı "
                                                  "bağlantısı açık değil."));
    }
    // LOG can be read only over an open connection, so going on without one would prove nothing.
    ASSERT_TRUE(log.open()) << log.lastError().text().toStdString();
    // The three entries of 15 June must not be left behind either.
    EXPECT_TRUE(logRows().isEmpty());
    // The reopened connection rebuilds as usual.
    EXPECT_EQ(OperationLogTable(log).rebuild(LogFolder).rows, 6);
    // All six rows are back, so the broken attempt left nothing that disturbs the next one.
    EXPECT_EQ(logRows().size(), 6);
}

} // namespace
