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

// Reads the settings (ReadConfig) for the command about to run. An ini file
// that exists but cannot be read stops every command, after saying so: with the
// defaults in its place a command would work on the default data folder, for
// example store a download in an empty database there and clear the probe.
bool readSettings(CliContext& context);

// For the probe operations, which write backup files and log entries there:
// points LogFolder at the program's log folder and makes it when missing. False,
// after saying so, when it cannot be made.
bool openLogFolder(CliContext& context);
