// One instance per user and home: the lock, the raise request over the local
// socket, and a socket file left behind by a crashed instance.
#include "ui/app/SingleInstance.h"
#include "core/AppError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString uniqueKey() {
    // A fresh key for each call keeps the tests apart from one another and from a running program.
    // Id128 writes the UUID as 32 hex digits without braces or dashes, which suits file names.
    return QStringLiteral("vardelon-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Points the runtime folder at a temporary session folder (or, without one, at
// its place in a temporary TMPDIR) for one test.
class RuntimeFolderPlace {
public:
    // The temporary folders are declared before the saved values, so both exist before TMPDIR is
    // changed and neither is created inside the other.
    explicit RuntimeFolderPlace(bool session)
        : oldRuntime_(qgetenv("XDG_RUNTIME_DIR")), oldTemp_(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", QFile::encodeName(temp_.path()));
        if (session)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(session_.path()));
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    // Restoring in the destructor also covers tests that leave early through a failed ASSERT or a
    // skip.
    ~RuntimeFolderPlace() {
        restore("XDG_RUNTIME_DIR", oldRuntime_);
        restore("TMPDIR", oldTemp_);
    }
    QString session() const { return session_.path(); }
    QString fallback() const {
        // The user number is part of the name: user 1000 gets "vardelon-1000" in the temporary
        // folder.
        return QDir(temp_.path()).filePath(QStringLiteral("vardelon-%1").arg(::getuid()));
    }

private:
    static void restore(const char* name, const QByteArray& value) {
        // qgetenv() returns a null array for a variable that was not set and an empty one for a
        // variable set to nothing. Only the first case is unset again.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QTemporaryDir session_;
    QTemporaryDir temp_;
    QByteArray oldRuntime_;
    QByteArray oldTemp_;
};

// What a crashed instance leaves: a socket file nobody listens on.
void leaveDeadSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The name must be shorter than sun_path, not equal to it: memcpy copies no terminating zero,
    // and the zeroed structure supplies it from the bytes left over.
    ASSERT_LT(size_t(name.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, name.constData(), name.size());
    // bind() creates the socket file, and close() does not remove it. As listen() is never called,
    // a connection to the file is refused.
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
    // Both instances live in this process, and the first one handles the request only when the
    // event loop runs. That happens inside wait(), so the signal cannot have been missed before
    // it.
    EXPECT_TRUE(raised.wait(3000));
    EXPECT_EQ(raised.count(), 1);
}

TEST(SingleInstanceTest, TheLockIsFreeAgainWhenTheFirstInstanceEnds) {
    const QString key = uniqueKey();
    {
        SingleInstance first(key);
        // The end of this block destroys the instance, which must release the lock for the same
        // key to be acquired again below.
        ASSERT_EQ(first.acquire(), SingleInstance::Outcome::First);
    }
    SingleInstance next(key);
    EXPECT_EQ(next.acquire(), SingleInstance::Outcome::First);
}

TEST(SingleInstanceTest, ADeadSocketFileIsReplaced) {
    const QString key = uniqueKey();
    SingleInstance first(key);
    // The server name is known before acquire(), so the dead file can be placed exactly where the
    // instance is about to listen.
    leaveDeadSocket(first.serverName());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    ASSERT_EQ(first.acquire(), SingleInstance::Outcome::First);

    SingleInstance second(key);
    EXPECT_EQ(second.acquire(), SingleInstance::Outcome::AlreadyRunning);
    // The signal shows that the first instance really listens on the replaced socket. The outcome
    // alone would not prove more than a held lock.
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
    // Two complete lines with other texts, then 200 bytes without a line end, so both finished and
    // unfinished input has to be ignored.
    stranger.write("quit\nraise now\n" + QByteArray(200, 'x'));
    ASSERT_TRUE(stranger.waitForBytesWritten(2000));
    // When the test passes, this wait lasts its full 300 ms, the time in which a wrong signal
    // could still arrive.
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
    // The variable is put back before the checks, which need only the three stored keys. A
    // separator at the end of the home folder must not produce a second key, or one home could run
    // two instances.
    if (saved.isNull())
        qunsetenv("VARDELON_HOME");
    else
        qputenv("VARDELON_HOME", saved);

    EXPECT_NE(a, b);
    EXPECT_EQ(a, aWithSeparator);
}

// Lock and socket lie in a folder only this user can enter, where no other user
// can make them first and so keep the program from starting.
TEST(SingleInstanceTest, LockAndSocketLieInThePrivateRuntimeFolder) {
    // This must come before the instance, whose paths depend on the environment. Being declared
    // first, it is also destroyed last, after the instance has finished with the folder.
    const RuntimeFolderPlace place(true);
    SingleInstance first(uniqueKey());
    ASSERT_EQ(first.acquire(), SingleInstance::Outcome::First);
    const QString folder = QDir(place.session()).filePath(QStringLiteral("vardelon"));
    for (const QString& path : {first.lockFilePath(), first.serverName()}) {
        EXPECT_EQ(QFileInfo(path).absolutePath(), folder) << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions: everything for
    // the owner, nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(SingleInstanceTest, ARuntimeFolderOfAnotherUserStopsTheStartWithItsReason) {
    const RuntimeFolderPlace place(false);
    const QByteArray folder = QFile::encodeName(place.fallback());
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    // A group of -1 leaves the group unchanged. An ordinary user may not give a folder away, so
    // the test is skipped unless it runs as root.
    if (::chown(folder.constData(), 65534, gid_t(-1)) != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    SingleInstance instance(uniqueKey());
    try {
        // The refusal must arrive as an AppError and not as an Outcome, so a normal return from
        // acquire() is a failure. The message has to name both the folder and the reason.
        instance.acquire();
        FAIL() << "started in another user's folder";
    } catch (const AppError& error) {
        EXPECT_TRUE(
            error.message().startsWith(QStringLiteral("Programın çalışma klasörü kullanılamıyor.")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(place.fallback() +
                                             QStringLiteral(" başka bir kullanıcıya ait")))
            << error.message().toStdString();
    }
}

} // namespace
