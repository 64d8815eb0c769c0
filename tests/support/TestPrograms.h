#pragma once

#include <QCoreApplication>
#include <QString>

// The built programs share one folder with the test executables;
// VARDELON_BIN_DIR overrides it (for running a test binary from elsewhere).
inline QString builtProgram(const QString& name) {
    const QString folder = qEnvironmentVariable("VARDELON_BIN_DIR");
    return (folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder) + QLatin1Char('/') +
           name;
}
