#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>

// A command line of one verb that the program must refuse: the exit code and
// a message on stderr, nothing on stdout.
struct RefusedCommandLine {
    std::initializer_list<const char*> options;
    int exitCode;
    const char* message;
};

// `verb` followed by `options`.
QStringList verbArguments(const char* verb, std::initializer_list<const char*> options);

// Runs `verb` with the options of `refused` in the home folder `home` and
// checks the refusal (gtest expectations).
void expectRefused(const char* verb, const RefusedCommandLine& refused, const QString& home);
