// The private runtime folder: where it lives, and the folders it refuses
// because another user could reach what the program keeps there.
#include "core/RuntimeFolder.h"
#include "support/EnvironmentScope.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat looks at the entry itself, so a link is not followed to its target. The mask keeps the
// permission bits with setuid, setgid and sticky, and -1 means nothing could be read at the path.
int modeOf(const QString& path) {
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Two temporary folders stand in for the system's: temp is what TMPDIR names, and session is
// offered through XDG_RUNTIME_DIR by the tests that want it.
class RuntimeFolderTest : public ::testing::Test {
protected:
    // The user number in the name gives users who share one temporary folder different paths.
    QString fallback() const { return temp.filePath(QStringLiteral("vardelon-%1").arg(getuid())); }

    QTemporaryDir temp;
    QTemporaryDir session;
    // Must stay below temp, because members are initialised in order of declaration and this one
    // reads temp's path.
    EnvironmentScope tmpdir{"TMPDIR", QFile::encodeName(temp.path())};
};

TEST_F(RuntimeFolderTest, TheSessionFolderWhenItIsOursElseAFolderOfOursInTemp) {
    const QString inSession = QDir(session.path()).filePath(QStringLiteral("vardelon"));
    struct Case {
        const char* name;
        QByteArray xdg; // null: unset
        int sessionMode;
        QString expected;
    };
    // The session folder is used only in the first row. Unset, missing or writable by all, it is
    // passed over quietly: the fallback is returned and no problem is reported.
    const Case cases[] = {
        {"session folder", QFile::encodeName(session.path()), 0700, inSession},
        {"no session folder", QByteArray(), 0700, fallback()},
        {"session folder missing", "/nonexistent/run", 0700, fallback()},
        {"session folder writable by all", QFile::encodeName(session.path()), 0777, fallback()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(chmod(QFile::encodeName(session.path()).constData(), mode_t(c.sessionMode)), 0);
        const EnvironmentScope xdg("XDG_RUNTIME_DIR", c.xdg);
        QString problem;
        EXPECT_EQ(RuntimeFolder::path(&problem), c.expected + QLatin1Char('/'));
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        // Nothing in the test creates this folder, so its existence and mode come from the call
        // above. From the third row on the fallback is already there and must be accepted again.
        EXPECT_EQ(modeOf(c.expected), 0700);
    }
}

TEST_F(RuntimeFolderTest, AFolderOthersCanReachIsRefused) {
    const EnvironmentScope xdg("XDG_RUNTIME_DIR", QByteArray());
    struct Case {
        const char* name;
        // Puts something unacceptable at the fallback path before the folder is asked for.
        std::function<void(const QString&)> prepare;
        const char* reason;
    };
    const Case cases[] = {
        {"open to all",
         [](const QString& path) { ::mkdir(QFile::encodeName(path).constData(), 0755); },
         "başka kullanıcılara da açık (izinler 0755)."},
        {"a link to a folder of ours",
         [this](const QString& path) { QFile::link(session.path(), path); },
         "gerçek bir klasör değil (bir bağlantı ya da dosya)."},
        {"a file", [](const QString& path) { QFile(path).open(QIODevice::WriteOnly); },
         "gerçek bir klasör değil (bir bağlantı ya da dosya)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the row before left. Removing a file or link comes first, so that the
        // recursive removal does not go through the link into the session folder.
        QFile::remove(fallback());
        QDir(fallback()).removeRecursively();
        c.prepare(fallback());
        QString problem;
        EXPECT_TRUE(RuntimeFolder::path(&problem).isEmpty());
        // Both texts are passed in one arg call, so a percent sign in the path cannot be taken for
        // a placeholder.
        EXPECT_EQ(problem, QStringLiteral("Programın çalışma klasörü kullanılamıyor.\nKlasör "
                                          "güvenli değil: %1 %2")
                               .arg(fallback(), QString::fromUtf8(c.reason)));
    }
}

// The folder's name is predictable: another user may have made it first.
TEST_F(RuntimeFolderTest, AFolderOfAnotherUserIsRefused) {
    const EnvironmentScope xdg("XDG_RUNTIME_DIR", QByteArray());
    const QByteArray path = QFile::encodeName(fallback());
    // The mode is the accepted 0700, which leaves the owner as the one reason to refuse the
    // folder.
    ASSERT_EQ(::mkdir(path.constData(), 0700), 0);
    // Any number other than our own will do, whether or not such an account exists.
    const uid_t stranger = getuid() == 0 ? 65534 : getuid() + 1;
    // The group value -1 leaves the group unchanged. Without the right to change owners the case
    // cannot be set up, and the test is skipped.
    if (::chown(path.constData(), stranger, gid_t(-1)) != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    QString problem;
    EXPECT_TRUE(RuntimeFolder::path(&problem).isEmpty());
    EXPECT_EQ(problem, QStringLiteral("Programın çalışma klasörü kullanılamıyor.\nKlasör güvenli "
                                      "değil: %1 başka bir kullanıcıya ait (kullanıcı numarası "
                                      "%2).")
                           .arg(fallback())
                           .arg(stranger));
}

} // namespace
