/*
 * Checks that operation log entries go into one file per day, each entry 56 bytes long and behind
 * a file-start entry, and that a failed write is reported. Each test points the global LogFolder
 * at a temporary folder and fixes the application clock, then fills the shared OperationLogEntry,
 * writes it and compares the raw bytes of the day file. Folder, clock and entry are global state,
 * so the fixture sets them before a test and resets them after it. One test starts two separate
 * writer processes to see that simultaneous appends do not overwrite each other.
 */
#include "logs/OperationLog.h"

#include "core/AppError.h"
#include "core/Clock.h"
#include "core/DayCount.h"
#include "core/LogFolder.h"

#include "support/FileModes.h"
#include "support/TestPrograms.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>

namespace {

class OperationLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        savedFolder_ = LogFolder;
        // The trailing slash matters: file names are put straight behind LogFolder, as in
        // LogFolder + "Log_20140615.Vlg".
        LogFolder = folder_.path() + QLatin1Char('/');
        setAppClock(&clock_);
        ClearOperationLogEntry();
    }
    void TearDown() override {
        // The clock is a member of this fixture and dies with it, so the global pointer is reset
        // while the object still exists.
        setAppClock(nullptr);
        LogFolder = savedFolder_;
        ClearOperationLogEntry();
    }

    // A file that cannot be opened gives an empty array, so a missing day file shows up in the
    // tests as size 0.
    QByteArray fileBytes(const QString& name) const {
        QFile file(folder_.path() + QLatin1Char('/') + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // An entry as a writer would fill it.
    static void fillEntry(qint32 code, qint32 count) {
        // BeginOperationLog returns the shared OperationLogEntry itself, so the fields set here
        // are what the next WriteOperationLog stores.
        OperationLogRecord& entry = BeginOperationLog(code);
        entry.ADET = count;
        entry.setSaatText(QStringLiteral("Gökçe"));
    }
    // The expected first entry of a day file is a default record with only TARIH set, to the
    // moment of the write that started the file.
    static QByteArray fileStart(double tarih) {
        OperationLogRecord start;
        start.TARIH = tarih;
        return start.toBytes();
    }

    QTemporaryDir folder_;
    QString savedFolder_;
    FixedClock clock_{QDateTime(QDate(2014, 6, 15), QTime(9, 30, 15, 250))};
    // Must name the same instant as clock_, down to the 250 milliseconds, because file-start
    // entries are compared byte for byte.
    const double now_ = DayCountFromDateTime(QDateTime(QDate(2014, 6, 15), QTime(9, 30, 15, 250)));
};

TEST_F(OperationLogTest, FirstEntryOfTheDayFollowsTheFileStartEntry) {
    fillEntry(TomListTeachingCode, 12);
    // Taken before the write, so the last check can tell whether writing changed the shared entry.
    const QByteArray entry = OperationLogEntry.toBytes();
    WriteOperationLog();

    const QByteArray bytes = fileBytes(QStringLiteral("Log_20140615.Vlg"));
    ASSERT_EQ(bytes.size(), 112);
    EXPECT_EQ(bytes.left(56), fileStart(now_));
    EXPECT_EQ(bytes.mid(56), entry);
    EXPECT_EQ(OperationLogEntry.toBytes(), entry) << "the entry stays as it was";
}

TEST_F(OperationLogTest, LaterEntriesOfTheDayAreAppendedAlone) {
    fillEntry(RecordDownloadCode, 5);
    WriteOperationLog();
    clock_.set(QDateTime(QDate(2014, 6, 15), QTime(23, 59, 59)));
    fillEntry(RecordClearingCode, 5);
    const QByteArray second = OperationLogEntry.toBytes();
    WriteOperationLog();

    const QByteArray bytes = fileBytes(QStringLiteral("Log_20140615.Vlg"));
    // Three entries of 56 bytes: file start, first entry, second entry. The file start keeps the
    // time of the first write, 09:30:15.250, although the clock has moved on to 23:59:59.
    ASSERT_EQ(bytes.size(), 168);
    EXPECT_EQ(bytes.left(56), fileStart(now_));
    EXPECT_EQ(bytes.mid(112), second);
}

TEST_F(OperationLogTest, ANewDayStartsANewFile) {
    fillEntry(RecordDownloadCode, 5);
    WriteOperationLog();
    // 00:00 already belongs to the new day: the entry goes to Log_20140616.Vlg and the file of the
    // 15th stays at 112 bytes.
    const QDateTime midnight(QDate(2014, 6, 16), QTime(0, 0));
    clock_.set(midnight);
    fillEntry(ClockSettingCode, 0);
    const QByteArray entry = OperationLogEntry.toBytes();
    WriteOperationLog();

    EXPECT_EQ(fileBytes(QStringLiteral("Log_20140615.Vlg")).size(), 112);
    const QByteArray bytes = fileBytes(QStringLiteral("Log_20140616.Vlg"));
    ASSERT_EQ(bytes.size(), 112);
    EXPECT_EQ(bytes.left(56), fileStart(DayCountFromDateTime(midnight)));
    EXPECT_EQ(bytes.mid(56), entry);
}

// An existing file with no bytes is treated like a new one: 56 bytes of file start plus 56 bytes
// of entry make 112.
TEST_F(OperationLogTest, AnExistingEmptyFileGetsTheFileStartEntry) {
    QFile empty(LogFolder + QStringLiteral("Log_20140615.Vlg"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    fillEntry(ProbeNumberReadingCode, 3);
    WriteOperationLog();
    const QByteArray bytes = fileBytes(QStringLiteral("Log_20140615.Vlg"));
    ASSERT_EQ(bytes.size(), 112);
    EXPECT_EQ(bytes.left(56), fileStart(now_));
}

// A write cut short left stray bytes: the next entry still starts on an entry
// boundary, so it and every later one read back whole.
TEST_F(OperationLogTest, AnEntryAfterStrayBytesStartsOnTheNextBoundary) {
    QFile torn(LogFolder + QStringLiteral("Log_20140615.Vlg"));
    ASSERT_TRUE(torn.open(QIODevice::WriteOnly));
    // 56 + 20 leaves the file at 76 bytes. The next multiple of 56 is 112, so 36 zero bytes must
    // fill the gap and the new entry takes 112 to 167. The stray bytes themselves are kept.
    torn.write(fileStart(1.0) + QByteArray(20, '\x7f'));
    torn.close();
    fillEntry(TomListReadingCode, 8);
    const QByteArray entry = OperationLogEntry.toBytes();
    WriteOperationLog();

    const QByteArray bytes = fileBytes(QStringLiteral("Log_20140615.Vlg"));
    ASSERT_EQ(bytes.size(), 168);
    EXPECT_EQ(bytes.mid(56, 20), QByteArray(20, '\x7f'));
    EXPECT_EQ(bytes.mid(76, 36), QByteArray(36, '\0'));
    EXPECT_EQ(bytes.mid(112), entry);
}

TEST_F(OperationLogTest, AFolderThatCannotBeWrittenIsAnErrorNamingTheFile) {
    const QString missing = folder_.path() + QStringLiteral("/yok/");
    // A directory where the day file should be cannot be opened either, also
    // for root.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Log_20140615.Vlg")));
    // The braced list holds copies made before the loop starts, so assigning LogFolder in the
    // first pass does not alter the folder used in the second.
    for (const QString& folder : {missing, LogFolder}) {
        LogFolder = folder;
        fillEntry(RecordDownloadCode, 5);
        const QByteArray entry = OperationLogEntry.toBytes();
        try {
            WriteOperationLog();
            ADD_FAILURE() << "no error for " << folder.toStdString();
        } catch (const AppError& error) {
            // Only the start is compared, up to the line break behind the full path; the text
            // after it is left open.
            EXPECT_TRUE(
                error.message().startsWith(QStringLiteral("İşlem kaydı dosyası yazılamadı: ") +
                                           folder + QStringLiteral("Log_20140615.Vlg\n")))
                << error.message().toStdString();
        }
        EXPECT_EQ(OperationLogEntry.toBytes(), entry);
    }
    // A failed write neither creates the missing folder nor leaves another file beside the
    // blocking directory.
    EXPECT_FALSE(QDir(missing).exists());
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Log_20140615.Vlg")});
}

TEST_F(OperationLogTest, WithoutALogFolderNothingIsWritten) {
    LogFolder.clear();
    fillEntry(RecordDownloadCode, 5);
    EXPECT_THROW(WriteOperationLog(), AppError);
}

TEST_F(OperationLogTest, TheProtocolStartsFailedAndMarksSuccess) {
    // BeginOperationLog has to wipe this value; otherwise fields of an earlier operation would be
    // logged with the next one.
    OperationLogEntry.SAHA3 = 77; // left over from an earlier writer
    const struct {
        bool succeeded;
        qint32 sonuc;
    } cases[] = {{true, 1}, {false, 2}};
    // SONUC starts at 2, so the failed case ends with the value it began with, while success
    // changes it to 1.
    for (const auto& c : cases) {
        OperationLogRecord& entry = BeginOperationLog(TomDefinitionCode);
        EXPECT_EQ(&entry, &OperationLogEntry);
        EXPECT_EQ(entry.TARIH, now_);
        EXPECT_EQ(entry.ISLEM, TomDefinitionCode);
        EXPECT_EQ(entry.SONUC, 2);
        EXPECT_EQ(entry.SAHA3, 0);
        entry.SAHA1 = 0x1234;
        FinishOperationLog(c.succeeded);
        const QByteArray bytes = fileBytes(QStringLiteral("Log_20140615.Vlg"));
        // The file grows with each pass, to 112 and then 168 bytes, so the entry is read from the
        // last 56. The check also keeps that offset inside the buffer.
        ASSERT_GE(bytes.size(), 112);
        const OperationLogRecord written =
            OperationLogRecord::fromBytes(bytes.constData() + bytes.size() - 56);
        EXPECT_EQ(written.SONUC, c.sonuc);
        EXPECT_EQ(written.SAHA1, 0x1234);
        EXPECT_EQ(written.ISLEM, TomDefinitionCode);
    }
}

// The desktop program and a scheduled vardelon-cli download log into the same
// day file. Two processes let go at the same moment append 1000 entries each:
// the file then holds the one file-start entry and all 2000 entries, whole and
// in each writer's order.
TEST_F(OperationLogTest, TwoProcessesAppendingAtOnceLoseNoEntry) {
    constexpr int PerWriter = 1000;
    std::array<QProcess, 2> writers;
    for (int i = 0; i < 2; ++i) {
        writers[i].start(builtProgram(QStringLiteral("day-log-writer")),
                         {LogFolder, QString::number(i + 1), QString::number(PerWriter)});
        ASSERT_TRUE(writers[i].waitForStarted()) << writers[i].errorString().toStdString();
    }
    for (QProcess& writer : writers) {
        // waitForReadyRead can return with part of a line, so the loop waits until a whole one is
        // there. Both writers have to report ready before either is released.
        while (!writer.canReadLine())
            ASSERT_TRUE(writer.waitForReadyRead(10000))
                << writer.readAllStandardError().toStdString();
        ASSERT_EQ(writer.readLine(), "ready\n");
    }
    // Handed to both pipes before either writer is waited for.
    for (QProcess& writer : writers) {
        writer.write("go\n");
        // QProcess buffers what is written and no event loop runs here, so this wait is what
        // pushes the line into the pipe.
        ASSERT_TRUE(writer.waitForBytesWritten());
    }
    for (QProcess& writer : writers) {
        writer.closeWriteChannel();
        ASSERT_TRUE(writer.waitForFinished(60000));
        ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    }

    const QByteArray bytes = fileBytes(QStringLiteral("Log_20140615.Vlg"));
    // 2001 entries of 56 bytes are 112056 bytes. A second file-start entry or an overwritten entry
    // would change the size.
    ASSERT_EQ(bytes.size(), (2 * PerWriter + 1) * OperationLogRecord::Size);
    // The writers are processes of their own, out of reach of the fixture's clock, so the file
    // start is expected at 12:00 and not at now_.
    EXPECT_EQ(bytes.left(56),
              fileStart(DayCountFromDateTime(QDateTime(QDate(2014, 6, 15), QTime(12, 0)))));
    // Holds the ADET expected next from each writer; writer 1 uses index 0, writer 2 index 1.
    std::array<int, 2> next = {0, 0};
    for (qsizetype at = 56; at < bytes.size(); at += 56) {
        const OperationLogRecord entry = OperationLogRecord::fromBytes(bytes.constData() + at);
        // Has to come before the ADET check, which uses SAHA2 - 1 as an array index.
        ASSERT_TRUE(entry.SAHA2 == 1 || entry.SAHA2 == 2) << "entry at " << at;
        ASSERT_EQ(entry.ISLEM, RecordDownloadCode) << "entry at " << at;
        ASSERT_EQ(entry.SONUC, 1) << "entry at " << at;
        // Each writer counts ADET up from 0, so a lost, doubled or reordered entry breaks its
        // sequence even when the two writers' entries are interleaved.
        ASSERT_EQ(entry.ADET, next[entry.SAHA2 - 1]++) << "entry at " << at;
        ASSERT_EQ(entry.saatText(), QStringLiteral("yazar %1").arg(entry.SAHA2));
    }
    EXPECT_EQ(next, (std::array<int, 2>{PerWriter, PerWriter}));
}

// The day file tells who did what with the probe: a new one is its owner's
// alone, whatever the session's umask; one the site opened to a group stays so.
TEST_F(OperationLogTest, ANewDayFileIsTheOwnersAloneAnOldOneKeepsItsMode) {
    // With this umask a file created with the usual 0666 would end up as 0644, readable by others;
    // the day file is expected to be 0600 regardless.
    const UmaskScope umask(022);
    fillEntry(RecordDownloadCode, 5);
    WriteOperationLog();
    EXPECT_EQ(fileMode(LogFolder + QStringLiteral("Log_20140615.Vlg")), 0600u);

    const QString shared = LogFolder + QStringLiteral("Log_20140616.Vlg");
    // The temporary QFile creates the empty file and closes it at the end of the statement, before
    // the mode is changed.
    QFile(shared).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadGroup | QFile::WriteGroup));
    clock_.set(QDateTime(QDate(2014, 6, 16), QTime(8, 0)));
    fillEntry(RecordDownloadCode, 6);
    WriteOperationLog();
    EXPECT_EQ(fileMode(shared), 0660u);
    EXPECT_EQ(fileBytes(QStringLiteral("Log_20140616.Vlg")).size(), 112);
}

} // namespace
