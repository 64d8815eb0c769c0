#include "storage/DatabaseSettings.h"
#include "core/AppConfig.h"
#include "core/AppError.h"
#include "storage/DatabaseLocation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    void remember(const char* name) {
        saved_.append({name, qEnvironmentVariableIsSet(name)
                                 ? std::optional<QByteArray>(qgetenv(name))
                                 : std::nullopt});
    }
    QList<QPair<const char*, std::optional<QByteArray>>> saved_;
};

class DatabaseSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_.set("VARDELON_HOME", dir_.path().toUtf8());
        env_.unset("VARDELON_DB_PASSWORD");
        env_.unset("VARDELON_DB_PASSWORD_FILE");
        env_.unset("VARDELON_DB_USER");
    }

    QString writePasswordFile(const QByteArray& content, QFile::Permissions permissions) {
        const QString path = dir_.filePath(QStringLiteral("vardelon-db-password"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        EXPECT_TRUE(file.setPermissions(permissions));
        return path;
    }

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
    writePasswordFile("from-file\n", QFile::ReadOwner | QFile::WriteOwner);
    env_.set("VARDELON_DB_PASSWORD", "from-env");
    env_.set("VARDELON_DB_USER", "OPERATOR");
    EXPECT_EQ(DatabaseSettings::password(), QStringLiteral("from-env"));
    EXPECT_EQ(DatabaseSettings::userName(), QStringLiteral("OPERATOR"));
}

TEST_F(DatabaseSettingsTest, PrivateFileIsRead) {
    writePasswordFile("gizli şifre\r\nsecond line\n", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(DatabaseSettings::password(), QStringLiteral("gizli şifre"));

    // also from a file named by the environment
    const QString other = dir_.filePath(QStringLiteral("other"));
    QFile::rename(DatabaseSettings::passwordFilePath(), other);
    env_.set("VARDELON_DB_PASSWORD_FILE", other.toUtf8());
    EXPECT_EQ(DatabaseSettings::password(), QStringLiteral("gizli şifre"));
}

TEST_F(DatabaseSettingsTest, FileOpenToOthersIsRefused) {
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
            EXPECT_FALSE(error.message().contains(QStringLiteral("open-secret")));
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(DatabaseSettingsTest, PasswordNeverReachesTheIniFile) {
    env_.set("VARDELON_DB_PASSWORD", "never-in-the-ini");
    cnfg config;
    config.VeriTabani = dir_.path() + QStringLiteral("/Veri/");
    ASSERT_EQ(DatabaseSettings::password(), QStringLiteral("never-in-the-ini"));
    const QString ini = dir_.filePath(QStringLiteral("Vardelon2.ini"));
    ASSERT_EQ(WriteConfigFile(ini, config), 1);
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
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
