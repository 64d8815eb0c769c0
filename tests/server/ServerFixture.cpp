/*
 * Shares one Firebird server among the tests of the program and gives each test a data folder of
 * its own on it. The environment registers itself before main() runs, starts the server ahead of
 * the first test and deletes it after the last. In between, ServerTest::SetUp() either skips the
 * test or takes a new folder, from which the workstations and side connections of that test get
 * their location. createSite() then fills the database through both: the command-line program
 * makes it, and a direct connection adds the definitions.
 */
#include "ServerFixture.h"

#include "ServerProbe.h"

#include "storage/FirebirdEnvironment.h"
#include "storage/TFrZData.h"

#include <QFile>

namespace {

LoopbackFirebirdServer* runningServer = nullptr;

// Returns void because ASSERT_TRUE needs that; a failure ends only this function, and the caller
// runs on.
void writeFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    file.setPermissions(permissions);
}

// The variable exists for its initializer, which registers the environment during static
// initialization. GoogleTest takes ownership of the object.
const bool registered = [] {
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);
    return true;
}();

} // namespace

void ServerEnvironment::SetUp() {
    // The clients of this process and of the programs it starts use the
    // program's own Firebird setup, as a workstation does.
    FirebirdEnvironment::prepare();
    runningServer = new LoopbackFirebirdServer;
    // The result is not checked here: a failed start leaves its reason in problem(), which
    // ServerTest::SetUp() shows when it skips.
    runningServer->start();
}

void ServerEnvironment::TearDown() {
    delete runningServer;
    runningServer = nullptr;
}

LoopbackFirebirdServer& ServerEnvironment::server() {
    // Valid only between SetUp() and TearDown(), while the pointer is set.
    return *runningServer;
}

Workstation::Workstation(const QString& location, const QString& password) {
    writeFile(home() + QStringLiteral("Vardelon2.ini"),
              QStringLiteral("[SECENEKLER]\nVeriTabani=%1\n").arg(location).toUtf8(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    writeFile(home() + QStringLiteral("vardelon-db-password"), password.toUtf8() + '\n',
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

CliRun Workstation::run(const QStringList& arguments, const QProcessEnvironment& extra) const {
    return runCli(arguments, home(), extra);
}

void Workstation::start(QProcess& process, const QStringList& arguments,
                        const QProcessEnvironment& extra) const {
    startCli(process, arguments, home(), extra);
}

void ServerTest::SetUp() {
    if (!runningServer || !runningServer->running())
        GTEST_SKIP() << "no Firebird server for these tests: "
                     << (runningServer ? runningServer->problem().toStdString() : "not started");
    location_ = server().location(server().newDataFolder());
}

QString ServerTest::mainDb() const {
    return location_ + MainDbName;
}

std::unique_ptr<Workstation> ServerTest::workstation() const {
    return std::make_unique<Workstation>(location_, server().password());
}

std::unique_ptr<SideConnection> ServerTest::side() const {
    return std::make_unique<SideConnection>(mainDb(), server().password());
}

void ServerTest::createSite(const Workstation& station) const {
    const CliRun init = station.run({QStringLiteral("init-db")});
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    const auto main = side();
    const auto tomId = [](quint32 tom) {
        // Pads the number to eight hex digits behind four zeros: 0xA1000001 becomes
        // "0000A1000001".
        return QStringLiteral("0000%1").arg(tom, 8, 16, QLatin1Char('0')).toUpper();
    };
    // SICIL runs from 1 to 9 along with the TOM numbers, so 0xA1000003 belongs to guard 3.
    for (int i = 0; i < Guards; ++i)
        ASSERT_EQ(main->exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, TOMID) "
                                            "VALUES (1, ?, ?)"),
                             {i + 1, tomId(FirstGuardTom + i)}),
                  QString());
    ASSERT_EQ(main->exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, TOMID) "
                                        "VALUES (4, 1, ?)"),
                         {tomId(VehicleTom)}),
              QString());
}
