#include "core/LogFolder.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(LogFolderFiles, MatchingRegularFilesInNameOrder) {
    QTemporaryDir folder;
    const QString root = folder.path() + QLatin1Char('/');
    for (const char* name : {"Log_20240102.Vlg", "K_20240101_120000.Vlg", "Log_20231231.Vlg",
                             "Log_20240101.vlg", "Log_20240101.Vlg.bak", "Notlar.txt"})
        touch(root + QLatin1String(name));
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("Log_klasor.Vlg")));
    EXPECT_EQ(LogFolderFiles(root, QStringLiteral("Log*.Vlg")),
              (QStringList{"Log_20231231.Vlg", "Log_20240102.Vlg"}));
    EXPECT_EQ(LogFolderFiles(root, QStringLiteral("K*.Vlg")), QStringList{"K_20240101_120000.Vlg"});
    EXPECT_TRUE(LogFolderFiles(root + QStringLiteral("yok/"), QStringLiteral("K*.Vlg")).isEmpty());
}

} // namespace
