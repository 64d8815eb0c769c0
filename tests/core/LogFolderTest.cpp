/*
 * The tests fill a temporary folder with files, folders, a link and a pipe, then check two
 * functions on it. LogFolderFiles turns a folder and a name pattern into a sorted list of names;
 * ReadLogFolderFile returns a status, the bytes and a problem text for one path. Both must pass
 * over or refuse entries that are not regular files, even when the name fits.
 */
#include "core/LogFolder.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The ASSERT leaves only this helper, not the calling test, and needs a function returning void.
// The file is closed when the QFile goes out of scope.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(LogFolderFiles, MatchingRegularFilesInNameOrder) {
    QTemporaryDir folder;
    const QString root = folder.path() + QLatin1Char('/');
    // Two names are near misses: ".vlg" differs from the pattern in case, and ".Vlg.bak" has a
    // tail, so the pattern must cover the whole name.
    for (const char* name : {"Log_20240102.Vlg", "K_20240101_120000.Vlg", "Log_20231231.Vlg",
                             "Log_20240101.vlg", "Log_20240101.Vlg.bak", "Notlar.txt"})
        touch(root + QLatin1String(name));
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("Log_klasor.Vlg")));
    // The result holds bare names without the folder, and sorting puts 20231231 before 20240102
    // although the files were created the other way round.
    EXPECT_EQ(LogFolderFiles(root, QStringLiteral("Log*.Vlg")),
              (QStringList{"Log_20231231.Vlg", "Log_20240102.Vlg"}));
    EXPECT_EQ(LogFolderFiles(root, QStringLiteral("K*.Vlg")), QStringList{"K_20240101_120000.Vlg"});
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(LogFolderFiles(root + QStringLiteral("yok/"), QStringLiteral("K*.Vlg")).isEmpty());
}

// The log folder may be shared with a group: what is read of it is a regular
// file of a sane size, and a link, a pipe or a huge file is refused with the
// reason, without being read (a pipe would block, a huge file fill the memory).
TEST(ReadLogFolderFile, ReadsRegularFilesOfASaneSizeOnly) {
    QTemporaryDir folder;
    const QString root = folder.path() + QLatin1Char('/');
    const QByteArray day(112, '\x5a');
    QFile regular(root + QStringLiteral("Log_20240101.Vlg"));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.write(day);
    // Closing flushes the buffered bytes, so the 112 bytes are on the disk before the reader opens
    // the file.
    regular.close();
    ASSERT_TRUE(QFile::link(regular.fileName(), root + QStringLiteral("Log_20240102.Vlg")));
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("Log_20240103.Vlg")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + QStringLiteral("Log_20240104.Vlg")), 0600), 0);
    // Sparse: neither file takes room on the disk.
    QFile atLimit(root + QStringLiteral("Log_20240105.Vlg"));
    // The limit is inclusive: a file of exactly this size is read, and one byte more is refused.
    ASSERT_TRUE(atLimit.open(QIODevice::WriteOnly) && atLimit.resize(MaxLogFolderFileSize));
    QFile aboveLimit(root + QStringLiteral("Log_20240106.Vlg"));
    ASSERT_TRUE(aboveLimit.open(QIODevice::WriteOnly) &&
                aboveLimit.resize(MaxLogFolderFileSize + 1));

    using Status = RegularFileReader::Status;
    const struct {
        const char* name;
        Status status;
        qint64 size;
        QString problem;
    } cases[] = {
        {"Log_20240101.Vlg", Status::Read, 112, {}},
        {"Log_20240102.Vlg", Status::Refused, 0,
         QStringLiteral("sembolik bağlantı; yalnızca normal dosyalar okunur")},
        {"Log_20240103.Vlg", Status::Refused, 0, QStringLiteral("normal bir dosya değil")},
        {"Log_20240104.Vlg", Status::Refused, 0, QStringLiteral("normal bir dosya değil")},
        {"Log_20240105.Vlg", Status::Read, MaxLogFolderFileSize, {}},
        {"Log_20240106.Vlg", Status::Refused, 0,
         QStringLiteral("dosya çok büyük (67108865 bayt; en çok 67108864 bayt okunur)")},
        {"Log_20240107.Vlg", Status::Missing, 0, QStringLiteral("dosya yok")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RegularFileReader::Result result = ReadLogFolderFile(root + QLatin1String(c.name));
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.bytes.size(), c.size);
        EXPECT_EQ(result.problem, c.problem);
    }
    // The table compares sizes alone; this checks that the bytes themselves arrive unchanged.
    EXPECT_EQ(ReadLogFolderFile(regular.fileName()).bytes, day);
}

} // namespace
