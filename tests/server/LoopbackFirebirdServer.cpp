/*
 * Runs a private Firebird server as a child process for as long as the object lives. start()
 * checks the tools, writes the root folder's settings, makes the security database once, and then
 * launches the server and polls its port until a connection succeeds. A failed attempt is stopped
 * and repeated with a new port, up to three times in all. The steps return false through fail(),
 * which keeps the reason for problem(). The port and password chosen here are what clients need
 * later, so locations are to be asked for only after start() has succeeded.
 */
#include "LoopbackFirebirdServer.h"

#include "storage/FirebirdEnvironment.h"
#include "storage/FirebirdRootFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace {

// VARDELON_FIREBIRD_SERVER names another server binary.
QString serverProgram() {
    const QString chosen = qEnvironmentVariable("VARDELON_FIREBIRD_SERVER");
    return chosen.isEmpty() ? QStringLiteral("/usr/sbin/firebird") : chosen;
}
const QString isqlProgram = QStringLiteral("/usr/bin/isql-fb");
const QString securityScript = QStringLiteral("/usr/share/firebird/3.0/security.sql");
constexpr int portAttempts = 3;

QString generatedPassword() {
    // Characters that are easily confused, such as I, l, 1, O and 0, are left out. There are no
    // quotes either, so the password fits unescaped into the quoted SQL literal in
    // createSecurityDatabase().
    static const QString letters =
        QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString password;
    for (int i = 0; i < 16; ++i)
        password.append(letters.at(QRandomGenerator::system()->bounded(letters.size())));
    return password;
}

// A port nobody listens on now; another program may take it before the server
// does, which launch() notices and start() answers with another port.
int freeLoopbackPort() {
    // Listening on port 0 lets the system pick a free port. The probe closes when it goes out of
    // scope, which releases the port for the server; 0 is returned when listening fails.
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

bool writeFile(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

} // namespace

LoopbackFirebirdServer::LoopbackFirebirdServer() : password_(generatedPassword()) {}

LoopbackFirebirdServer::~LoopbackFirebirdServer() {
    // Ends the server while its root folder still exists, and with a terminate request first,
    // where the QProcess destructor would kill it outright.
    stop();
}

QString LoopbackFirebirdServer::rootPath(const QString& name) const {
    return QDir(root_.path()).filePath(name);
}

// Returns false so that a caller can record the reason and leave in one statement. A later failure
// replaces an earlier one.
bool LoopbackFirebirdServer::fail(const QString& reason) {
    problem_ = reason;
    return false;
}

bool LoopbackFirebirdServer::start() {
    if (!QFileInfo(serverProgram()).isExecutable())
        return fail(QStringLiteral("no Firebird server at %1 (package firebird3.0-server)")
                        .arg(serverProgram()));
    if (!QFileInfo(isqlProgram).isExecutable() || !QFileInfo::exists(securityScript))
        return fail(QStringLiteral("%1 or %2 missing (packages firebird3.0-utils, "
                                   "firebird3.0-common)")
                        .arg(isqlProgram, securityScript));
    if (!root_.isValid())
        return fail(QStringLiteral("no temporary folder for the server's root"));
    if (!prepareRoot() || !createSecurityDatabase())
        return false;
    for (int attempt = 0; attempt < portAttempts; ++attempt) {
        // The first attempt uses the root prepared above; later ones prepare it again to get
        // another port. After the last failure, problem() holds that attempt's reason.
        if ((attempt == 0 || prepareRoot()) && launch() && waitForConnections())
            return true;
        stop();
    }
    return false;
}

// A new port each time: the settings are written again, the security database
// and the linked entries stay.
bool LoopbackFirebirdServer::prepareRoot() {
    const QString system = FirebirdEnvironment::systemRoot();
    if (system.isEmpty())
        return fail(QStringLiteral("no Firebird root folder on this machine"));
    // mkpath() also succeeds for a folder that exists already, so a repeated attempt passes
    // through here unharmed.
    for (const char* folder : {"lock", "tmp", "data"}) {
        if (!QDir().mkpath(rootPath(QString::fromLatin1(folder))))
            return fail(
                QStringLiteral("cannot make %1").arg(rootPath(QString::fromLatin1(folder))));
    }
    port_ = freeLoopbackPort();
    if (port_ == 0)
        return fail(QStringLiteral("no free loopback port"));
    const QString security = rootPath(QStringLiteral("security3.fdb"));
    const FirebirdRootFolder::Settings settings = {
        {QStringLiteral("ServerMode"), QStringLiteral("Super")},
        {QStringLiteral("RemoteServicePort"), QString::number(port_)},
        {QStringLiteral("RemoteBindAddress"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("SecurityDatabase"), security},
    };
    // An empty string from build() means success, and databases.conf is written only then.
    QString problem = FirebirdRootFolder::build(system, root_.path(), settings,
                                                QStringLiteral("a loopback server for tests"),
                                                {QStringLiteral("databases.conf")});
    if (problem.isEmpty() && !writeFile(rootPath(QStringLiteral("databases.conf")),
                                        QStringLiteral("security.db = %1\n").arg(security)))
        problem = QStringLiteral("cannot write databases.conf");
    // Gives true without a problem; otherwise the right side records it and gives false.
    return problem.isEmpty() || fail(problem);
}

// The embedded engine, pointed at our root, makes the security database from
// the package's script and gives it the SYSDBA user with this run's password.
bool LoopbackFirebirdServer::createSecurityDatabase() {
    const QString security = rootPath(QStringLiteral("security3.fdb"));
    // The file does not depend on the port, so a second call to start() on this object keeps it,
    // along with the password stored in it.
    if (QFileInfo::exists(security))
        return true;
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root_.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), rootPath(QStringLiteral("lock")));
    env.insert(QStringLiteral("FIREBIRD_TMP"), rootPath(QStringLiteral("tmp")));
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(isqlProgram, {QStringLiteral("-q"), QStringLiteral("-user"), userName()});
    // The statements reach isql through its standard input. The database path names no host, so no
    // server is needed yet, and INPUT runs the script in the database just created.
    isql.write(QStringLiteral("CREATE DATABASE '%1';\n"
                              "INPUT '%2';\n"
                              "COMMIT;\n"
                              "CREATE USER %3 PASSWORD '%4' USING PLUGIN Srp;\n"
                              "COMMIT;\n")
                   .arg(security, securityScript, userName(), password_)
                   .toUtf8());
    // The end of input is what makes isql finish; with the channel left open, the wait below would
    // run to its limit.
    isql.closeWriteChannel();
    // Success takes a normal exit code and the file itself. The tool's output may repeat the
    // CREATE USER statement, so the password is masked before it enters the message.
    if (!isql.waitForFinished(60000) || isql.exitCode() != 0 || !QFileInfo::exists(security))
        return fail(
            QStringLiteral("the security database could not be made: ") +
            QString::fromLocal8Bit(isql.readAll()).replace(password_, QStringLiteral("***")));
    return true;
}

bool LoopbackFirebirdServer::launch() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root_.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), rootPath(QStringLiteral("lock")));
    env.insert(QStringLiteral("FIREBIRD_TMP"), rootPath(QStringLiteral("tmp")));
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(root_.path());
    // Appending keeps the output of all attempts in one file, which output() reads back.
    process_.setStandardOutputFile(rootPath(QStringLiteral("server.out")), QIODevice::Append);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // A test program that dies (a crash, a kill) takes its server along.
    process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_.start(serverProgram(), {});
    // This shows only that the process exists; whether it accepts clients is for
    // waitForConnections() to find out.
    if (!process_.waitForStarted(5000))
        return fail(
            QStringLiteral("%1 did not start: %2").arg(serverProgram(), process_.errorString()));
    return true;
}

bool LoopbackFirebirdServer::waitForConnections() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < StartLimitMs) {
        // A server that exits early, for instance because its port was taken, ends the wait here
        // with its own output instead of using up the whole limit.
        if (process_.state() != QProcess::Running)
            return fail(QStringLiteral("the server ended at once: ") + output());
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port_);
        if (socket.waitForConnected(200))
            return true;
        QThread::msleep(100);
    }
    return fail(QStringLiteral("the server did not accept connections on port %1 within %2 ms")
                    .arg(port_)
                    .arg(StartLimitMs));
}

void LoopbackFirebirdServer::stop() {
    // Makes a repeated call harmless: start() stops after each failed attempt, and the destructor
    // stops once more.
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    // The server gets ten seconds to shut down in order before it is killed.
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString LoopbackFirebirdServer::newDataFolder() {
    // The counter rises before use and is padded to three digits, so the first folder is
    // data/001/Veri/. The closing slash matters, as a database name is appended directly to the
    // location.
    const QString folder =
        rootPath(QStringLiteral("data/%1/Veri/").arg(++folders_, 3, 10, QLatin1Char('0')));
    QDir().mkpath(folder);
    return folder;
}

QString LoopbackFirebirdServer::location(const QString& folder) const {
    return QStringLiteral("127.0.0.1/%1:%2").arg(port_).arg(folder);
}

QString LoopbackFirebirdServer::output() const {
    QFile file(rootPath(QStringLiteral("server.out")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}
