#pragma once

#include "CliContext.h"

#include <QStringList>

#include <optional>

class OperatorPrompt;
class TFrZData;

// One action of `vardelon-cli tour`. It reads its words before the databases
// open, so a bad command line touches no file, then works on the main
// database; the terminal speaks for the operator (messages on stderr, stdout
// kept for the result).
class TourAction {
public:
    virtual ~TourAction() = default;

    // Reads the words after the action's name; an exit code (after saying why)
    // ends the run before anything is opened.
    virtual std::optional<int> take(CliContext& context, const QStringList& values) = 0;
    virtual int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) = 0;

protected:
    // Exactly one word, the tour's number, into `turNo`; otherwise the usage
    // exit code after saying why.
    static std::optional<int> readTourNumber(CliContext& context, const QString& action,
                                             const QStringList& values,
                                             std::optional<qint64>& turNo);
    // The same for an action without words.
    static std::optional<int> refuseValues(CliContext& context, const QString& action,
                                           const QStringList& values);
};
