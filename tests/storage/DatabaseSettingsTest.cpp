/*
 * Checks where the database user and password come from and how a database location is split into
 * host, port and path. The fixture points the program's home at a temporary folder and clears the
 * related environment variables, so a test starts from the defaults and adds only what it needs.
 * The password is looked for in the environment first, then in a password file, and the built-in
 * default serves only when the default place holds no file. Files that are readable by others,
 * missing though named, too long or not regular must raise an error. One test forks a second
 * process to race with the reading.
 */
#include "storage/DatabaseSettings.h"
#include "core/AppConfig.h"
#include "core/AppError.h"
#include "storage/DatabaseLocation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Sets environment variables for one test and restores them afterwards.
class EnvironmentScope {
public:
    void set(const char* name, const QByteArray& value) {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char* name) {
        remember(name);
        qunsetenv(name);
    }
    ~EnvironmentScope() {
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

private:
    // A variable that is set but empty is told apart from one that is not set, which qgetenv()
    // alone cannot do because it gives an empty array for both.
    void remember(const char* name) {
        saved_.append({name, qEnvironmentVariableIsSet(name)
                                 ? std::optional<QByteArray>(qgetenv(name))
                                 : std::nullopt});
    }
    // Keeps the name pointers and not copies, so callers must pass names that outlive this object,
    // such as string literals.
    QList<QPair<const char*, std::optional<QByteArray>>> saved_;
};

class DatabaseSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Makes the default password file path lie in the temporary folder, so a real file of the
        // person running the tests is not read.
        env_.set("VARDELON_HOME", dir_.path().toUtf8());
        env_.unset("VARDELON_DB_PASSWORD");
        env_.unset("VARDELON_DB_PASSWORD_FILE");
        env_.unset("VARDELON_DB_USER");
    }

    // Writes the file at the default place, replacing an earlier one. The permissions are set
    // after closing, since a mode without owner write must not get in the way of writing the
    // content.
    QString writePasswordFile(const QByteArray& content, QFile::Permissions permissions) {
        const QString path = dir_.filePath(QStringLiteral("vardelon-db-password"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        EXPECT_TRUE(file.setPermissions(permissions));
        return path;
    }

    // Declared before env_ and so destroyed after it: VARDELON_HOME no longer points at the folder
    // when the folder is deleted.
    QTemporaryDir dir_;
    EnvironmentScope env_;
};

TEST_F(DatabaseSettingsTest, DefaultsWithoutEnvironmentOrFile) {
    EXPECT_EQ(DatabaseSettings::userName(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(DatabaseSettings::password(), QStringLiteral("quiltbark"));
    EXPECT_EQ(DatabaseSettings::passwordFilePath(),
              dir_.path() + QStringLiteral("/vardelon-db-password"));
}

TEST_F(DatabaseSettingsTest, EnvironmentComesFirst) {
    // The file is private and readable, so it loses to the variable by precedence and not because
    // it was refused.
    writePasswordFile("from-file\n", QFile::ReadOwner | QFile::WriteOwner);
    env_.set("VARDELON_DB_PASSWORD", "from-env");
    env_.set("VARDELON_DB_USER", "OPERATOR");
    EXPECT_EQ(DatabaseSettings::password(), QStringLiteral("from-env"));
    EXPECT_EQ(DatabaseSettings::userName(), QStringLiteral("OPERATOR"));
}

TEST_F(DatabaseSettingsTest, PrivateFileIsRead) {
    // Only the first line counts, without its \r\n. The blank inside it and the letters outside
    // ASCII belong to the password.
    writePasswordFile("gizli şifre\r\nsecond line\n", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(DatabaseSettings::password(), QStringLiteral("gizli şifre"));

    // also from a file named by the environment
    const QString other = dir_.filePath(QStringLiteral("other"));
    // Moving the file empties the default place, so the password can only come from the file that
    // the variable names.
    QFile::rename(DatabaseSettings::passwordFilePath(), other);
    env_.set("VARDELON_DB_PASSWORD_FILE", other.toUtf8());
    EXPECT_EQ(DatabaseSettings::password(), QStringLiteral("gizli şifre"));
}

TEST_F(DatabaseSettingsTest, FileOpenToOthersIsRefused) {
    // The modes are 0644, 0440 and 0402. A single bit for the group or for others is enough for a
    // refusal, even one that allows only writing.
    for (const QFile::Permissions permissions :
         {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther,
          QFile::ReadOwner | QFile::ReadGroup, QFile::ReadOwner | QFile::WriteOther}) {
        const QString path = writePasswordFile("open-secret\n", permissions);
        try {
            DatabaseSettings::password();
            ADD_FAILURE() << "a file open to others was read";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.message().startsWith(
                QStringLiteral("Veritabanı parola dosyası başka kullanıcılar tarafından "
                               "okunabiliyor")));
            EXPECT_TRUE(error.message().contains(path));
            // The message names the file but must not repeat its content, since error texts are
            // shown or logged.
            EXPECT_FALSE(error.message().contains(QStringLiteral("open-secret")));
        }
        // Gives the owner write access back, because the next round opens the same file for
        // writing and two of the modes lack it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// Only the default place may hold no file. A file named on purpose that is not
// there, is no regular file or is far too long to be a password file is an error
// that names it; the default password is never used instead.
TEST_F(DatabaseSettingsTest, ANamedOrStrangeFileIsNeverReplacedByTheDefault) {
    const QString folder = dir_.filePath(QStringLiteral("klasor"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // 5000 bytes exceed the 4096 that are read at most. The mode is private, so the size is the
    // only reason for the refusal.
    const QString longFile = writePasswordFile(QByteArray(5000, 'p'), QFile::ReadOwner);
    const QString linked = dir_.filePath(QStringLiteral("bağlantı"));
    // The error for this case must name the link, as it was given, while the size of 5000 bytes is
    // that of its target.
    ASSERT_TRUE(QFile::link(longFile, linked));
    const QString missing = dir_.filePath(QStringLiteral("yok"));
    const struct {
        QString variable; // VARDELON_DB_PASSWORD_FILE; empty: the default place
        QString message;
    } cases[] = {
        {missing, QStringLiteral("VARDELON_DB_PASSWORD_FILE ile verilen veritabanı parola dosyası "
                                 "yok: ") +
                      missing},
        {folder, QStringLiteral("Veritabanı parola dosyası okunamadı: ") + folder +
                     QStringLiteral(" (normal bir dosya değil)")},
        {linked, QStringLiteral("Veritabanı parola dosyası okunamadı: ") + linked +
                     QStringLiteral(" (dosya çok büyük (5000 bayt; en çok 4096 bayt okunur))")},
        {QString(), QStringLiteral("Veritabanı parola dosyası okunamadı: ") + longFile +
                        QStringLiteral(" (dosya çok büyük (5000 bayt; en çok 4096 bayt okunur))")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // The last case names no file, so the default place is read, and that holds the 5000-byte
        // file.
        env_.set("VARDELON_DB_PASSWORD_FILE", c.variable.toUtf8());
        try {
            DatabaseSettings::password();
            ADD_FAILURE() << "a password was given";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
    // A link to a private file of a sane size is read.
    writePasswordFile("bağlı\n", QFile::ReadOwner | QFile::WriteOwner);
    env_.set("VARDELON_DB_PASSWORD_FILE", linked.toUtf8());
    EXPECT_EQ(DatabaseSettings::password(), QStringLiteral("bağlı"));
}

// The mode checked is that of the file read. A second process keeps exchanging
// the private file with one open to everyone under the same name: each call reads
// the private password or refuses, and never returns the open file's line, as it
// would when the mode were looked up by name before the file is opened.
TEST_F(DatabaseSettingsTest, TheModeCheckedIsThatOfTheFileRead) {
    const QString path = writePasswordFile("gizli\n", QFile::ReadOwner | QFile::WriteOwner);
    const QString spare = dir_.filePath(QStringLiteral("spare"));
    {
        // The block closes the file, and so flushes it, before the race begins.
        QFile open(spare);
        ASSERT_TRUE(open.open(QIODevice::WriteOnly));
        open.write("herkese-acik\n");
    }
    ASSERT_TRUE(QFile::setPermissions(spare, QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ReadGroup | QFile::ReadOther));
    // Both names are encoded before the fork, so the child only has to repeat one system call on
    // bytes that are ready.
    const QByteArray first = QFile::encodeName(path);
    const QByteArray second = QFile::encodeName(spare);
    const pid_t swapper = fork();
    ASSERT_GE(swapper, 0);
    if (swapper == 0) {
        // The child never leaves this loop, so it runs no destructors and no other test; the
        // parent ends it with SIGKILL. RENAME_EXCHANGE swaps the names atomically, so at no moment
        // is the path without a file.
        for (;;)
            ::renameat2(AT_FDCWD, first.constData(), AT_FDCWD, second.constData(), RENAME_EXCHANGE);
    }
    int read = 0;
    int refused = 0;
    QElapsedTimer timer;
    timer.start();
    // Runs until both outcomes have been seen 100 times, but for 3 seconds at most, so a slow
    // machine cannot hang the test.
    while ((read < 100 || refused < 100) && timer.elapsed() < 3000) {
        try {
            const QString password = DatabaseSettings::password();
            if (password != QStringLiteral("gizli")) {
                ADD_FAILURE() << "read: " << password.toStdString();
                // Breaks out instead of returning, so that the child is still killed and waited
                // for below.
                break;
            }
            ++read;
        } catch (const AppError& error) {
            if (!error.message().startsWith(QStringLiteral("Veritabanı parola dosyası başka "
                                                           "kullanıcılar tarafından"))) {
                ADD_FAILURE() << error.message().toStdString();
                break;
            }
            ++refused;
        }
    }
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
    // Both files were met, so the exchange did race with the reading.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(DatabaseSettingsTest, PasswordNeverReachesTheIniFile) {
    env_.set("VARDELON_DB_PASSWORD", "never-in-the-ini");
    cnfg config;
    config.VeriTabani = dir_.path() + QStringLiteral("/Veri/");
    // The password is read before the ini file is written, so the program has had it in hand by
    // then.
    ASSERT_EQ(DatabaseSettings::password(), QStringLiteral("never-in-the-ini"));
    const QString ini = dir_.filePath(QStringLiteral("Vardelon2.ini"));
    ASSERT_EQ(WriteConfigFile(ini, config), 1);
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // An empty file would pass the two checks below without proving anything.
    EXPECT_FALSE(content.isEmpty());
    EXPECT_FALSE(content.contains("never-in-the-ini"));
    EXPECT_FALSE(content.contains("quiltbark"));
}

struct LocationCase {
    QString text;
    bool remote;
    QString host;
    QString port;
    QString path;
};

TEST(DatabaseLocationTest, TellsServerLocationsFromLocalPaths) {
    // A location is remote when a host stands before ":" and at most one "/" splits off a port. A
    // leading slash makes "/srv/a:b/x.gdb" local despite its colon, ":/x" has no host, and
    // "a/b/c:/x" has one slash too many. The port stays text because it may be a service name such
    // as gds_db.
    const LocationCase cases[] = {
        {"/srv/Veri/Vardelon2_1.gdb", false, "", "", "/srv/Veri/Vardelon2_1.gdb"},
        {"/srv/a:b/x.gdb", false, "", "", "/srv/a:b/x.gdb"},
        {"Veri/x.gdb", false, "", "", "Veri/x.gdb"},
        {"server:/srv/Veri/x.gdb", true, "server", "", "/srv/Veri/x.gdb"},
        {"127.0.0.1/3051:/tmp/x/", true, "127.0.0.1", "3051", "/tmp/x/"},
        {"db.example/gds_db:/data/x.gdb", true, "db.example", "gds_db", "/data/x.gdb"},
        {":/x", false, "", "", ":/x"},
        {"a/b/c:/x", false, "", "", "a/b/c:/x"},
    };
    for (const LocationCase& c : cases) {
        const DatabaseLocation location = DatabaseLocation::parse(c.text);
        EXPECT_EQ(location.isRemote(), c.remote) << c.text.toStdString();
        EXPECT_EQ(location.host(), c.host) << c.text.toStdString();
        EXPECT_EQ(location.port(), c.port) << c.text.toStdString();
        EXPECT_EQ(location.path(), c.path) << c.text.toStdString();
        EXPECT_EQ(location.text(), c.text);
    }
}

} // namespace
