#pragma once

#include "CliContext.h"
#include "VerbArguments.h"

#include <QCommandLineOption>
#include <QList>
#include <QPair>
#include <QString>

// One verb of vardelon-cli: its name, the line the program's usage gives it, its
// options declared for QCommandLineParser and its own --help. Running it reads
// the settings, then its arguments, then does its work; bad arguments end it
// with UsageExitCode and the verb's Turkish message, an AppError with its
// message and exit code 1.
class CliCommand {
public:
    virtual ~CliCommand() = default;

    virtual QString name() const = 0;
    // What the verb does, with its main options, on one line of the usage.
    virtual QString summary() const = 0;
    // `vardelon-cli <verb> --help`: usage line, summary, words and options.
    QString help() const;

    int execute(CliContext& context);

protected:
    // What follows "vardelon-cli" on the verb's usage line.
    virtual QString synopsis() const = 0;
    virtual QList<QCommandLineOption> options() const { return {}; }
    // The words the verb reads besides its options (its actions), each with
    // what it does. A verb without any refuses every word.
    virtual QList<QPair<QString, QString>> words() const { return {}; }
    // The message for a command line the parser could not read.
    virtual QString refusal(const ArgumentProblem& problem, const QStringList& arguments) const;
    virtual int run(CliContext& context, const VerbArguments& arguments) = 0;

    QString usageLine() const;
    // The refusal of a verb that takes no arguments at all, naming them.
    QString refusesAll(const QStringList& arguments) const;
};
