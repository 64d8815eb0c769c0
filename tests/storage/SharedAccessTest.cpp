/*
 * Checks that the program and other processes can use one database file at the same time, and what
 * the user is told when that is impossible. The first test examines the Firebird root folder that
 * FirebirdEnvironment prepares, whose server mode makes sharing possible. The others start isql-fb
 * as a second process, once while the program holds the file and once before the program opens it,
 * so isql-fb must be installed.
 */
#include "StorageFixture.h"

#include "core/AppError.h"
#include "storage/FirebirdEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class SharedAccessTest : public StorageTest {};

TEST(FirebirdEnvironmentTest, RootFolderIsPrivateAndRunsTheSharedEngine) {
    FirebirdEnvironment::prepare();
    const QString root = FirebirdEnvironment::rootFolder();
    ASSERT_FALSE(root.isEmpty()) << FirebirdEnvironment::problem().toStdString();
    // A root folder together with a problem text means FIREBIRD came from outside, so the checks
    // on the prepared folder would not apply.
    if (!FirebirdEnvironment::problem().isEmpty())
        GTEST_SKIP() << "FIREBIRD was set before the test started";
    EXPECT_EQ(qEnvironmentVariable("FIREBIRD"), root);
    EXPECT_TRUE(FirebirdEnvironment::problem().isEmpty());
    // Masking with the group and other bits must leave nothing: only the owner may read or write
    // the folder.
    EXPECT_EQ(QFileInfo(root).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    QFile conf(QDir(root).filePath(QStringLiteral("firebird.conf")));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    // Commented lines start with '#', so they do not match and only settings in force are
    // collected. The comparison below also fails if the setting appears twice.
    const QStringList active = [&] {
        QStringList lines;
        for (const QByteArray& line : conf.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line).trimmed();
            if (text.startsWith(QStringLiteral("ServerMode")))
                lines.append(text);
        }
        return lines;
    }();
    // In SuperClassic mode several processes can hold the same database file open; the default
    // mode locks it for one.
    EXPECT_EQ(active, QStringList{QStringLiteral("ServerMode = SuperClassic")});
    for (const char* entry : {"plugins", "firebird.msg", "lib"}) {
        EXPECT_TRUE(QFileInfo(QDir(root).filePath(QString::fromLatin1(entry))).isSymLink())
            << entry;
    }
}

// The program holds ZCon open with a transaction; isql-fb in another process reads
// what the program committed and writes rows the program sees after its commit.
TEST_F(SharedAccessTest, AnotherProcessReadsAndWritesWhileTheProgramHoldsTheDatabase) {
    openDatabases();
    ASSERT_TRUE(
        QSqlQuery(data().ZCon())
            .exec(QStringLiteral("INSERT INTO VARDELON (SNO, AD) VALUES (1, 'Kalem bir')")));
    // The other process sees only committed rows, so without this commit its SELECT would not find
    // 'Kalem bir'.
    data().commitMain();

    const IsqlResult result = runIsql(
        mainDbPath(), QStringLiteral("SELECT 'seen:' || AD FROM VARDELON;\n"
                                     "INSERT INTO VARDELON (SNO, AD) VALUES (2, 'Kalem iki');\n"
                                     "COMMIT;\n"));
    EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
    EXPECT_TRUE(result.output.contains(QStringLiteral("seen:Kalem bir")))
        << result.output.toStdString();

    EXPECT_TRUE(data().ZCon().isOpen());
    data().commitMain(); // a fresh transaction sees the other process's row
    EXPECT_EQ(mainColumn(QStringLiteral("SELECT AD FROM VARDELON ORDER BY SNO")),
              (QVariantList{QStringLiteral("Kalem bir"), QStringLiteral("Kalem iki")}));
}

// A process that opened the file with the engine's default settings holds it
// alone; the program says so in Turkish instead of showing the raw lock error.
TEST_F(SharedAccessTest, DatabaseLockedByAnotherProgramIsExplained) {
    // This first opening creates the file, so the later attempt meets an existing database that is
    // locked.
    openDatabases();
    data_.reset(); // the program lets go of the file
    data_ = std::make_unique<TFrZData>();

    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This replaces any FIREBIRD value inherited from the test process, so isql-fb runs with the
    // system's settings and not with the shared mode.
    environment.insert(QStringLiteral("FIREBIRD"), FirebirdEnvironment::systemRoot());
    holder.setProcessEnvironment(environment);
    holder.setProcessChannelMode(QProcess::MergedChannels);
    holder.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), mainDbPath()});
    ASSERT_TRUE(holder.waitForStarted(5000));
    holder.write("SELECT 'attached' FROM RDB$DATABASE;\n");
    QByteArray output;
    // The word arrives only after the query has run, which proves that isql-fb is attached and
    // holds the file. The loop also ends when nothing comes for ten seconds or the process exits;
    // the assertion below then stops the test.
    while (!output.contains("attached") && holder.waitForReadyRead(10000))
        output += holder.readAll();
    ASSERT_TRUE(output.contains("attached")) << output.toStdString();

    // The message stays empty if no AppError is thrown, so the expectations below fail in that
    // case as well.
    QString message;
    try {
        data().OpenDatabases();
    } catch (const AppError& error) {
        message = error.message();
    }
    // End of input makes isql-fb quit and release the file. It happens before the expectations, so
    // a failed one does not leave the process waiting.
    holder.closeWriteChannel();
    holder.waitForFinished(10000);

    EXPECT_TRUE(
        message.startsWith(QStringLiteral("Veritabanı başka bir program tarafından kilitlenmiş: ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("\nNedeni: "))) << message.toStdString();
    // A failed opening must not leave the connection half open.
    EXPECT_FALSE(data().ZCon().isOpen());
}

} // namespace
