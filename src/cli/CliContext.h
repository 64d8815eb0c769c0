#pragma once

#include <QStringList>
#include <QTextStream>

// What every subcommand gets: its own arguments, the shared flags and the two
// output streams (UTF-8).
struct CliContext {
    QStringList arguments; // after the subcommand name, without the shared flags
    bool json = false;
    bool assumeYes = false;
    QTextStream& out;
    QTextStream& err;
};
