#pragma once

#include "CliCommand.h"
#include "storage/TFrZData.h"

#include <optional>

class OperatorPrompt;

// A verb that works on the program's databases. Its values are read first, so a
// bad command line touches no file; then the databases are opened as the
// desktop program opens them (CliDatabase), the operator spoken to through the
// terminal, and the verb does its work on them.
class DatabaseCommand : public CliCommand {
protected:
    int run(CliContext& context, const VerbArguments& arguments) final;

    // Reads the verb's values from its options and words; an exit code (after
    // saying why) ends the run before anything is opened.
    virtual std::optional<int> take(CliContext& context, const VerbArguments& arguments) = 0;
    // What must be in place before the databases open; false (after saying why)
    // ends the run with exit code 1.
    virtual bool prepare(CliContext&) { return true; }
    virtual TFrZData::MissingDatabase missingDatabase() const {
        return TFrZData::MissingDatabase::Refuse;
    }
    // A probe operation speaks as one: with --json its messages keep off stdout,
    // which carries the result alone, and its progress is told by steps.
    virtual bool probeOperation() const { return false; }
    virtual int runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) = 0;
};
