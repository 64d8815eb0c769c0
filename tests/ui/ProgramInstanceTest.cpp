// The built desktop program as the operator starts it: a second start brings
// the first instance forward and ends at once, and a crashed instance does not
// lock the program out.

#include "support/TestPrograms.h"
#include "ui/app/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

class ProgramInstanceTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (QProcess* process : {&first, &second}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    void start(QProcess& process) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VARDELON_HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VARDELON_ANNOUNCE"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(builtProgram(QStringLiteral("vardelon")));
        ASSERT_TRUE(process.waitForStarted(5000));
    }

    // Collects the program's announcement lines until the wanted one arrives.
    bool waitForLine(QProcess& process, const QByteArray& line, int timeoutMs) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            while (process.canReadLine())
                if (process.readLine().trimmed() == line)
                    return true;
            if (process.state() == QProcess::NotRunning)
                return false;
            process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        }
        return false;
    }

    // The lock and socket files of the program started in this home.
    QStringList instanceFiles() const {
        const QByteArray saved = qgetenv("VARDELON_HOME");
        qputenv("VARDELON_HOME", home.path().toUtf8());
        const SingleInstance instance(SingleInstance::defaultKey());
        qputenv("VARDELON_HOME", saved);
        if (saved.isNull())
            qunsetenv("VARDELON_HOME");
        return {instance.lockFilePath(), instance.serverName()};
    }

    QString iniPath() const { return home.path() + QStringLiteral("/Vardelon2.ini"); }

    QTemporaryDir home;
    QProcess first;
    QProcess second;
};

TEST_F(ProgramInstanceTest, ASecondStartRaisesTheFirstAndEndsWithoutTouchingTheConfiguration) {
    start(first);
    ASSERT_TRUE(waitForLine(first, "ready", 60000));
    ASSERT_FALSE(QFileInfo::exists(iniPath()));

    start(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty()); // never got as far as a window

    EXPECT_TRUE(waitForLine(first, "raised", 5000));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
}

TEST_F(ProgramInstanceTest, ACrashedInstanceLeavesNothingThatBlocksTheNextStart) {
    start(first);
    ASSERT_TRUE(waitForLine(first, "ready", 60000));
    first.kill(); // no clean-up: the lock file and the socket file stay behind
    ASSERT_TRUE(first.waitForFinished(5000));
    for (const QString& file : instanceFiles())
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();

    start(second);
    EXPECT_TRUE(waitForLine(second, "ready", 60000));
    EXPECT_EQ(second.state(), QProcess::Running);
}

// A logout or `kill` closes the program the normal way: its settings are
// written and it ends with code 0, instead of hanging on in the background.
TEST_F(ProgramInstanceTest, TerminationClosesTheProgramAndSavesItsSettings) {
    start(first);
    ASSERT_TRUE(waitForLine(first, "ready", 60000));
    ASSERT_FALSE(QFileInfo::exists(iniPath()));

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(iniPath()));
}

} // namespace
