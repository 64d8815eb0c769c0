#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QStringList>

// The flags every verb takes: --json, --yes and --help (or -h). They may stand
// anywhere on the command line, before or after the verb and among its options,
// so they are taken out word by word before the verb reads the rest.
struct SharedFlags {
    bool json = false;
    bool assumeYes = false;
    bool help = false;
    QStringList rest; // the verb and its own arguments

    static SharedFlags take(const QStringList& arguments);
    static QList<QCommandLineOption> options();
};
