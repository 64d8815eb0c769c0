// The embedded engine checks no password: the modes of the data folder and of
// the database files are what keeps the records from the machine's other users.
#include "StorageFixture.h"

#include "core/AppPaths.h"
#include "support/FileModes.h"

#include <QFile>

namespace {

using DatabaseFileModeTest = StorageTest;

// The engine itself makes a new database file open to the group (0660), whatever
// the umask.
TEST_F(DatabaseFileModeTest, ANewDataFolderAndDatabaseAreTheOwnersAlone) {
    const UmaskScope umask(022);
    openDatabases();
    EXPECT_EQ(fileMode(AppPaths::defaultDataFolder()), 0700u);
    EXPECT_EQ(fileMode(mainDbPath()), 0600u);
}

// A site that shares the data with a group sets the modes itself; opening the
// databases again, even when it adds a new year's tables, leaves them as they are.
TEST_F(DatabaseFileModeTest, AnExistingDatabaseKeepsTheModesTheSiteGaveIt) {
    openDatabases();
    const QFile::Permissions shared =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(mainDbPath(), shared));
    ASSERT_TRUE(QFile::setPermissions(AppPaths::defaultDataFolder(),
                                      shared | QFile::ExeOwner | QFile::ExeGroup));
    setYear(2015);
    openDatabases();
    EXPECT_EQ(fileMode(mainDbPath()), 0660u);
    EXPECT_EQ(fileMode(AppPaths::defaultDataFolder()), 0770u);
}

} // namespace
