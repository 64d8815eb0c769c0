#pragma once

#include "CliDatabase.h"
#include "ProbeLinkOpener.h"
#include "StepProgressPrompt.h"
#include "TerminalPrompt.h"

#include <optional>

struct CliContext;
class ProbeExchange;

// What a probe action that works on the main database needs for its run, in
// the order it needs them: the log folder (the run is logged), the terminal's
// prompt with the progress told by steps (stderr while --json keeps stdout for
// the result), the database and the probe's link.
class ProbeDatabaseRun {
public:
    explicit ProbeDatabaseRun(CliContext& context);
    ProbeDatabaseRun(const ProbeDatabaseRun&) = delete;
    ProbeDatabaseRun& operator=(const ProbeDatabaseRun&) = delete;

    // `serialPort` empty: USB. Null, after saying why, when the log folder cannot
    // be made or no probe can be reached; AppError when the database cannot be
    // opened.
    ProbeExchange* open(const QString& serialPort);

    OperatorPrompt& prompt() { return prompt_; }
    // After open() gave a link.
    TFrZData& data() { return database_->data(); }

private:
    CliContext& context_;
    TerminalPrompt terminal_;
    StepProgressPrompt prompt_;
    std::optional<CliDatabase> database_;
    std::optional<ProbeLinkOpener> opener_;
};
