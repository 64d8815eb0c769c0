#pragma once

#include "LoopbackFirebirdServer.h"
#include "StorageFixture.h"
#include "support/CliRunner.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// The test program's loopback server: started before its first test, stopped
// (its folder removed) after the last, also when tests failed.
class ServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
    static LoopbackFirebirdServer& server();
};

// One operator workstation of a site whose database is on the loopback server:
// a home folder (VARDELON_HOME) whose ini file points the data folder at the
// server, and the database password in a file only its owner can read, as a
// site sets it up.
class Workstation {
public:
    Workstation(const QString& location, const QString& password);
    QString home() const { return home_.path() + QLatin1Char('/'); }
    QString logFolder() const { return home() + QStringLiteral("Log/"); }
    CliRun run(const QStringList& arguments, const QProcessEnvironment& extra = {}) const;
    void start(QProcess& process, const QStringList& arguments,
               const QProcessEnvironment& extra = {}) const;

private:
    QTemporaryDir home_;
};

// Each test gets a new data folder on the server (its location names the
// server) and is skipped, with the reason, when the server could not start.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;

    static LoopbackFirebirdServer& server() { return ServerEnvironment::server(); }
    // "127.0.0.1/PORT:/.../Veri/"
    QString location() const { return location_; }
    QString mainDb() const;
    std::unique_ptr<Workstation> workstation() const;
    // The test's own connection to the main database on the server.
    std::unique_ptr<SideConnection> side() const;
    // `station` makes the database (init-db), and the site's guards and vehicle
    // (ServerProbe.h) are defined in it.
    void createSite(const Workstation& station) const;

private:
    QString location_;
};
