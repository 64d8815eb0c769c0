#pragma once

#include "device/SimulatedProbe.h"
#include "storage/FirebirdEnvironment.h"
#include "support/CliRunner.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// What the tests of the probe actions that work on the database share.

// A home folder whose database holds the definitions of `csv` (the import's
// file format, "Tür;No;İsim;ID" and one line per definition), made and filled
// by vardelon-cli itself. Fails the test when either step fails.
inline void makeDefinedHome(const QTemporaryDir& home, const QByteArray& csv) {
    FirebirdEnvironment::prepare();
    ASSERT_EQ(runCli({QStringLiteral("init-db")}, home.path()).exitCode, 0);
    const QString path = home.filePath(QStringLiteral("tanimlar.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();
    const CliRun imported = runCli({"tom", "import", path}, home.path());
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
}

// `vardelon-cli probe ARGUMENTS` in `home`, with the USB probe of `usbProbe`
// (a simulator launched on its own) behind the socket bridge.
inline CliRun runProbeCli(const QStringList& arguments, const QTemporaryDir& home,
                          const SimulatedProbe& usbProbe) {
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("VARDELON_USB_SIM"), usbProbe.endpoint());
    return runCli(QStringList{QStringLiteral("probe")} + arguments, home.path(), extra);
}
