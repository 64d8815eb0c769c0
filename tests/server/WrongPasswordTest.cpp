// A workstation whose database password the server does not accept: each command
// ends with a Turkish message that says so, and neither that password nor the
// right one appears in what it prints or in the operation log, nor later in what
// a download with the right password prints and logs.
#include "ServerFixture.h"
#include "ServerProbe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

// Everything under `folder`, the files' contents one after another.
QByteArray filesUnder(const QString& folder) {
    QByteArray contents;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            contents += file.readAll();
    }
    return contents;
}

class WrongPasswordTest : public ServerTest {};

TEST_F(WrongPasswordTest, EachCommandSaysSoAndShowsNoPassword) {
    const auto site = workstation();
    ASSERT_NO_FATAL_FAILURE(createSite(*site));
    const QString wrong = QStringLiteral("Yanlis-%1").arg(server().password().left(4));
    ServerProbe gate(1, {{QDateTime::currentDateTime().addSecs(-60), FirstGuardTom}});
    ASSERT_TRUE(gate.launch()) << gate.error().toStdString();

    // The password from the site's file, and from the environment.
    Workstation fromFile(location(), wrong);
    const Workstation fromEnvironment(location(), server().password());
    QProcessEnvironment wrongVariable = gate.environment();
    wrongVariable.insert(QStringLiteral("VARDELON_DB_PASSWORD"), wrong);
    const struct {
        const Workstation* station;
        QProcessEnvironment environment;
        QStringList arguments;
    } cases[] = {
        {&fromFile, {}, {QStringLiteral("init-db")}},
        {&fromFile, gate.environment(), {QStringLiteral("download"), QStringLiteral("--keep")}},
        {&fromEnvironment, wrongVariable, {QStringLiteral("--json"), QStringLiteral("download")}},
        {&fromEnvironment,
         wrongVariable,
         {QStringLiteral("query"), QStringLiteral("--from"), QStringLiteral("01.01.2024"),
          QStringLiteral("--to"), QStringLiteral("31.12.2024")}},
    };
    for (const auto& c : cases) {
        const CliRun run = c.station->run(c.arguments, c.environment);
        const std::string what = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.exitCode, 1) << what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Veritabanı sunucusu kullanıcı adını ya da "
                                                    "parolayı kabul etmedi (kullanıcı: SYSDBA).")))
            << what << ": " << run.err.toStdString();
        for (const QString& secret : {wrong, server().password()}) {
            EXPECT_FALSE(run.out.contains(secret)) << what;
            EXPECT_FALSE(run.err.contains(secret)) << what;
            EXPECT_FALSE(filesUnder(c.station->logFolder()).contains(secret.toUtf8())) << what;
        }
    }
    const QString patrolRows =
        QStringLiteral("SELECT COUNT(*) FROM DE%1").arg(QDate::currentDate().year());
    EXPECT_EQ(side()->scalar(patrolRows), 0);

    // With the right password the download is logged (the day file, the backup
    // file), and the password is in none of it.
    const CliRun stored = site->run({QStringLiteral("download")}, gate.environment());
    ASSERT_EQ(stored.exitCode, 0) << stored.err.toStdString();
    EXPECT_EQ(side()->scalar(patrolRows), 1);
    const QByteArray logged = filesUnder(site->logFolder());
    EXPECT_FALSE(logged.isEmpty());
    EXPECT_FALSE(logged.contains(server().password().toUtf8()));
    EXPECT_FALSE((stored.out + stored.err).contains(server().password()));
}

} // namespace
