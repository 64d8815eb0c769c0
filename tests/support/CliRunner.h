#pragma once

#include "support/TestPrograms.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

// What a run of the built vardelon-cli printed and returned.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts vardelon-cli as a scheduled job would: in the home folder `home`
// (VARDELON_HOME), without a database password from this process's environment,
// with `extra` variables added.
inline void startCli(QProcess& process, const QStringList& arguments, const QString& home,
                     const QProcessEnvironment& extra = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VARDELON_HOME"), home);
    env.remove(QStringLiteral("VARDELON_DB_PASSWORD"));
    env.insert(extra);
    process.setProcessEnvironment(env);
    process.start(builtProgram(QStringLiteral("vardelon-cli")), arguments);
}

// Runs vardelon-cli as startCli() starts it and waits for its end.
inline CliRun runCli(const QStringList& arguments, const QString& home,
                     const QProcessEnvironment& extra = {}) {
    QProcess process;
    startCli(process, arguments, home, extra);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
