/*
 * Checks that a chosen file's path is cut down to its folder, ending in a slash.
 */
#include "core/FolderRules.h"

#include "QtPrinters.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(FolderRules, TheChosenFileNamesOnlyItsFolder) {
    EXPECT_EQ(FolderOfChosenFile(QStringLiteral("/srv/vardelon/Veri 2/x.gdb")),
              "/srv/vardelon/Veri 2/");
    EXPECT_EQ(FolderOfChosenFile(QStringLiteral("/srv/Şube/VeriTabanı")), "/srv/Şube/");
    EXPECT_EQ(FolderOfChosenFile(QStringLiteral("/x.gdb")), "/");
    // A bare name belongs to the current folder; an empty choice stays empty.
    EXPECT_EQ(FolderOfChosenFile(QStringLiteral("x.gdb")), QDir::currentPath() + "/");
    EXPECT_EQ(FolderOfChosenFile(QString()), "");
}

} // namespace
