#pragma once

#include "CliContext.h"
#include "VerbArguments.h"

#include <QStringList>

#include <optional>

class OperatorPrompt;
class TFrZData;

// One action of `vardelon-cli tom`. It reads its words and options before the
// databases open, so a bad command line touches no file, then does its work
// on the main database with the terminal speaking for the operator (messages
// on stderr, stdout kept for the result).
class TomAction {
public:
    virtual ~TomAction() = default;

    // The verb's options this action reads; any other given is refused.
    virtual QStringList optionNames() const { return {}; }
    // Reads the words after the action's name and the options; an exit code
    // (after saying why) ends the run before anything is opened.
    virtual std::optional<int> take(CliContext& context, const QStringList& values,
                                    const VerbArguments& arguments) = 0;
    // Whether the action writes operation-log entries (the log folder is made).
    virtual bool writesLog() const { return false; }
    // Whether the command line itself is the operator's Yes to the action's
    // questions, so that it needs no --yes.
    virtual bool answersItsQuestions() const { return false; }
    virtual int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) = 0;

protected:
    // For an action that takes no words besides its options: the exit code,
    // after naming them, when `values` holds any.
    static std::optional<int> refuseValues(CliContext& context, const QString& action,
                                           const QStringList& values);
};
