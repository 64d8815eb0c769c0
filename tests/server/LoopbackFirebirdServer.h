#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Firebird 3 server of our own on the loopback interface, for the tests and
// the benchmarks of several workstations on one database. Nothing of the
// machine's own Firebird service is used or changed: the server runs from a
// private root folder (its own firebird.conf with a free port bound to
// 127.0.0.1, its own security database whose SYSDBA password is made for this
// run, its own lock and temporary folders), the system's plugins, messages and
// character sets linked in. The server is /usr/sbin/firebird (package
// firebird3.0-server), or the binary VARDELON_FIREBIRD_SERVER names. It dies
// with the process that started it, and its folder, with the databases made
// there, goes when this object does.
class LoopbackFirebirdServer {
public:
    // How long the server may take to accept connections.
    static constexpr int StartLimitMs = 20000;

    LoopbackFirebirdServer();
    ~LoopbackFirebirdServer();
    LoopbackFirebirdServer(const LoopbackFirebirdServer&) = delete;
    LoopbackFirebirdServer& operator=(const LoopbackFirebirdServer&) = delete;

    // Prepares the root folder and starts the server; true once it accepts
    // connections. False with the reason in problem() when the server binary or
    // a tool is missing, the security database cannot be made, or the server
    // does not come up (a taken port is tried again on another).
    bool start();
    void stop();
    bool running() const { return process_.state() == QProcess::Running; }
    QString problem() const { return problem_; }

    int port() const { return port_; }
    static QString userName() { return QStringLiteral("SYSDBA"); }
    QString password() const { return password_; }
    // A new empty folder on the server's machine for one client's data, and its
    // location as a workstation names it ("127.0.0.1/PORT:/path/Veri/").
    QString newDataFolder();
    QString location(const QString& folder) const;
    // What the server wrote to its standard output and error.
    QString output() const;

private:
    bool prepareRoot();
    bool createSecurityDatabase();
    bool launch();
    bool waitForConnections();
    bool fail(const QString& reason);
    QString rootPath(const QString& name) const;

    QTemporaryDir root_;
    QProcess process_;
    QString password_;
    QString problem_;
    int port_ = 0;
    int folders_ = 0;
};
