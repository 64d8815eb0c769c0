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

// The exit code of a command line the command does not understand.
constexpr int UsageExitCode = 2;

// For commands that take no arguments of their own: true (after saying so) when
// some were given.
inline bool refusesArguments(CliContext& context, const char* command) {
    if (context.arguments.isEmpty())
        return false;
    context.err << command << " komutu bağımsız değişken almaz: " << context.arguments.join(' ')
                << Qt::endl;
    return true;
}
