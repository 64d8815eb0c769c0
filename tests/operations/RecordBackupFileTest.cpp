// The backup files' names and bytes, and a file that cannot be written.
#include "operations/RecordBackupFile.h"
#include "core/AppError.h"
#include "core/LogFolder.h"
#include "logs/BackupFileReader.h"
#include "support/FileModes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

TEST(RecordBackupFileTest, DownloadsAndClearingsNameTheirFilesDifferently) {
    const QDateTime moment(QDate(2013, 4, 25), QTime(14, 30, 5));
    EXPECT_EQ(RecordBackupFile::downloadFileName(moment), QStringLiteral("K_20130425_143005.Vlg"));
    EXPECT_EQ(RecordBackupFile::clearingFileName(moment), QStringLiteral("S_20132504_143005.Vlg"));
    const QDateTime early(QDate(2014, 1, 2), QTime(3, 4, 5));
    EXPECT_EQ(RecordBackupFile::downloadFileName(early), QStringLiteral("K_20140102_030405.Vlg"));
    EXPECT_EQ(RecordBackupFile::clearingFileName(early), QStringLiteral("S_20140201_030405.Vlg"));
}

// The record log reads both layouts back: a serial slot is the BCD record and
// five zero bytes, a USB slot the binary record alone.
TEST(RecordBackupFileTest, SlotsAreWhatTheRecordLogReadsBack) {
    QTemporaryDir folder;
    const struct {
        ProbeKind kind;
        QByteArray record;
        int slotSize;
    } cases[] = {
        {ProbeKind::Serial, QByteArray::fromHex("31120923595834ab1200"), 15},
        {ProbeKind::Usb, QByteArray::fromHex("1f0c09173b3a34ab1200"), 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slotSize);
        const QList<PatrolRecord> records = {PatrolRecord(c.kind, c.record),
                                             PatrolRecord(c.kind, c.record)};
        RecordBackupFile file(folder.filePath(QStringLiteral("K_20091231_235958.Vlg")), c.kind);
        file.create();
        file.write(records);
        QFile written(file.path());
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray slot = c.record + QByteArray(c.slotSize - 10, '\0');
        EXPECT_EQ(written.readAll(), slot + slot);
        const BackupFileContent content = BackupFileReader::readFile(file.path());
        ASSERT_EQ(content.records.size(), 2);
        EXPECT_EQ(content.records[0].saat, QStringLiteral("31.12.2009 23:59:58"));
        EXPECT_EQ(content.records[0].tomId, QStringLiteral("00000012AB34"));
    }
}

TEST(RecordBackupFileTest, NumberedNamesGoBeforeTheExtension) {
    const struct {
        const char* path;
        int copy;
        const char* numbered;
    } cases[] = {
        {"/log/K_20140615_120000.Vlg", 1, "/log/K_20140615_120000.Vlg"},
        {"/log/K_20140615_120000.Vlg", 2, "/log/K_20140615_120000_2.Vlg"},
        {"/log/S_20141506_120000.Vlg", 12, "/log/S_20141506_120000_12.Vlg"},
        {"/a.b/K_1", 3, "/a.b/K_1_3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecordBackupFile::numberedPath(QLatin1String(c.path), c.copy),
                  QLatin1String(c.numbered));
    }
}

// Two runs in the same second (two processes, or a clearing right after a
// download) must not leave one of them without its records: a file that exists is
// never touched, the new one takes the next free number. Whether the run makes
// the file first (download) or only writes it (clearing).
TEST(RecordBackupFileTest, AnExistingFileIsNeverReplaced) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("K_20140615_120000.Vlg"));
    const QList<PatrolRecord> records = {
        PatrolRecord(ProbeKind::Usb, QByteArray::fromHex("1f0c09173b3a34ab1200"))};
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(40, 'x'));
    }
    const struct {
        bool createFirst;
        const char* expected;
    } runs[] = {{true, "K_20140615_120000_2.Vlg"}, {false, "K_20140615_120000_3.Vlg"}};
    for (const auto& run : runs) {
        RecordBackupFile file(path, ProbeKind::Usb);
        if (run.createFirst) {
            file.create();
            EXPECT_EQ(file.path(), folder.filePath(QLatin1String(run.expected)));
            EXPECT_EQ(QFile(file.path()).size(), 0);
        }
        file.write(records);
        EXPECT_EQ(file.path(), folder.filePath(QLatin1String(run.expected)));
        EXPECT_EQ(QFile(file.path()).size(), 10);
    }
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray(40, 'x'));
}

// The backup files hold every record downloaded: only their owner reads them,
// whatever the session's umask.
TEST(RecordBackupFileTest, NewFilesAreTheOwnersAlone) {
    const UmaskScope umask(022);
    QTemporaryDir folder;
    RecordBackupFile file(folder.filePath(QStringLiteral("S_20141506_120000.Vlg")),
                          ProbeKind::Serial);
    file.write({});
    EXPECT_EQ(fileMode(file.path()), 0600u);
}

TEST(RecordBackupFileTest, FailuresNameTheFile) {
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("yok/K_20140615_120000.Vlg"));
    for (const auto& step :
         {std::function<void(RecordBackupFile&)>(&RecordBackupFile::create),
          std::function<void(RecordBackupFile&)>([](RecordBackupFile& file) { file.write({}); })}) {
        RecordBackupFile nowhere(missing, ProbeKind::Usb);
        try {
            step(nowhere);
            ADD_FAILURE() << "a file in a missing folder cannot be written";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().startsWith(
                QStringLiteral("Kayıt yedek dosyası yazılamadı: ") + missing + QLatin1Char('\n')))
                << error.message().toStdString();
        }
    }

    LogFolder.clear();
    EXPECT_THROW(RecordBackupFile::inLogFolder(QStringLiteral("K_1.Vlg"), ProbeKind::Usb),
                 AppError);
}

} // namespace
