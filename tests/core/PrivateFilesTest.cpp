/*
 * PrivateFiles::makeFolder is checked through the modes it leaves on the disk and through its
 * yes-or-no answer. A path may need several new folders, may exist already, or may be blocked by a
 * file.
 */
#include "core/PrivateFiles.h"

#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Whatever the session's umask, the folders made are the owner's alone; a folder
// that was there keeps the mode the site gave it.
TEST(PrivateFiles, NewFoldersAreTheOwnersAloneAndOldOnesKeepTheirMode) {
    // Under this umask an ordinary mkdir would give 0755, so the 0700 expected below must come
    // from makeFolder itself.
    const UmaskScope umask(022);
    QTemporaryDir dir;
    const QString shared = dir.path() + QStringLiteral("/ortak");
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup));
    // Two levels are missing below the shared folder, so the parent made on the way is checked as
    // well as the last one.
    const QString folder = shared + QStringLiteral("/vardelon/Veri/");

    ASSERT_TRUE(PrivateFiles::makeFolder(folder));
    EXPECT_EQ(fileMode(shared), 0750u);
    EXPECT_EQ(fileMode(shared + QStringLiteral("/vardelon")), 0700u);
    EXPECT_EQ(fileMode(shared + QStringLiteral("/vardelon/Veri")), 0700u);

    // Made already: nothing changes, the answer is still yes.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadGroup |
                                                  QFile::ExeGroup));
    EXPECT_TRUE(PrivateFiles::makeFolder(folder));
    EXPECT_EQ(fileMode(shared + QStringLiteral("/vardelon/Veri")), 0750u);
}

TEST(PrivateFiles, AFileInTheWayIsNoFolder) {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/Log");
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(PrivateFiles::makeFolder(file));
    // Here the file blocks the middle of the path, not its end.
    EXPECT_FALSE(PrivateFiles::makeFolder(file + QStringLiteral("/alt/")));
    EXPECT_TRUE(PrivateFiles::makeFolder(dir.path()));
}

} // namespace
