// The backup files' names and bytes, and a file that cannot be written.
#include "operations/RecordBackupFile.h"
#include "core/AppError.h"
#include "core/LogFolder.h"
#include "logs/BackupFileReader.h"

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

TEST(RecordBackupFileTest, WritingReplacesAndFailuresNameTheFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("K_20140615_120000.Vlg"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(40, 'x'));
    }
    RecordBackupFile file(path, ProbeKind::Usb);
    file.create();
    EXPECT_EQ(QFile(path).size(), 0) << "created empty, replacing the old file";

    const QString missing = folder.filePath(QStringLiteral("yok/K_20140615_120000.Vlg"));
    RecordBackupFile nowhere(missing, ProbeKind::Usb);
    for (const auto& step : {std::function<void()>([&] { nowhere.create(); }),
                             std::function<void()>([&] { nowhere.write({}); })}) {
        try {
            step();
            ADD_FAILURE() << "a file in a missing folder cannot be written";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().startsWith(
                QStringLiteral("Kayıt yedek dosyası yazılamadı: ") + missing))
                << error.message().toStdString();
        }
    }

    LogFolder.clear();
    EXPECT_THROW(RecordBackupFile::inLogFolder(QStringLiteral("K_1.Vlg"), ProbeKind::Usb),
                 AppError);
}

} // namespace
