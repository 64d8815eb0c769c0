// One instance per user and home: the lock, the raise request over the local
// socket, and a socket file left behind by a crashed instance.
#include "ui/app/SingleInstance.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QUuid>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString uniqueKey() {
    return QStringLiteral("vardelon-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

// What a crashed instance leaves: a socket file nobody listens on.
void leaveDeadSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(size_t(name.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, name.constData(), name.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
}

TEST(SingleInstanceTest, ASecondStartFindsTheFirstAndAsksItToComeForward) {
    const QString key = uniqueKey();
    SingleInstance first(key);
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    ASSERT_EQ(first.acquire(), SingleInstance::Outcome::First);

    SingleInstance second(key);
    EXPECT_EQ(second.acquire(), SingleInstance::Outcome::AlreadyRunning);
    EXPECT_TRUE(raised.wait(3000));
    EXPECT_EQ(raised.count(), 1);
}

TEST(SingleInstanceTest, TheLockIsFreeAgainWhenTheFirstInstanceEnds) {
    const QString key = uniqueKey();
    {
        SingleInstance first(key);
        ASSERT_EQ(first.acquire(), SingleInstance::Outcome::First);
    }
    SingleInstance next(key);
    EXPECT_EQ(next.acquire(), SingleInstance::Outcome::First);
}

TEST(SingleInstanceTest, ADeadSocketFileIsReplaced) {
    const QString key = uniqueKey();
    SingleInstance first(key);
    leaveDeadSocket(first.serverName());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    ASSERT_EQ(first.acquire(), SingleInstance::Outcome::First);

    SingleInstance second(key);
    EXPECT_EQ(second.acquire(), SingleInstance::Outcome::AlreadyRunning);
    EXPECT_TRUE(raised.wait(3000));
}

TEST(SingleInstanceTest, OtherTextsOnTheSocketAreNotRaiseRequests) {
    const QString key = uniqueKey();
    SingleInstance first(key);
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    ASSERT_EQ(first.acquire(), SingleInstance::Outcome::First);

    QLocalSocket stranger;
    stranger.connectToServer(first.serverName());
    ASSERT_TRUE(stranger.waitForConnected(2000));
    stranger.write("quit\nraise now\n" + QByteArray(200, 'x'));
    ASSERT_TRUE(stranger.waitForBytesWritten(2000));
    EXPECT_FALSE(raised.wait(300));
}

TEST(SingleInstanceTest, TheKeySeparatesHomeFolders) {
    const QByteArray saved = qgetenv("VARDELON_HOME");
    qputenv("VARDELON_HOME", "/tmp/vardelon-a");
    const QString a = SingleInstance::defaultKey();
    qputenv("VARDELON_HOME", "/tmp/vardelon-b");
    const QString b = SingleInstance::defaultKey();
    qputenv("VARDELON_HOME", "/tmp/vardelon-a/");
    const QString aWithSeparator = SingleInstance::defaultKey();
    if (saved.isNull())
        qunsetenv("VARDELON_HOME");
    else
        qputenv("VARDELON_HOME", saved);

    EXPECT_NE(a, b);
    EXPECT_EQ(a, aWithSeparator);
}

} // namespace
