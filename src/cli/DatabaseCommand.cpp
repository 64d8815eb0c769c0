/*
 * Takes a database verb through its fixed stages, from reading values to runOn(), and stops at the
 * first refusal.
 */
#include "DatabaseCommand.h"

#include "CliDatabase.h"
#include "StepProgressPrompt.h"
#include "TerminalPrompt.h"

int DatabaseCommand::run(CliContext& context, const VerbArguments& arguments) {
    if (const std::optional<int> refused = take(context, arguments))
        return *refused;
    if (!prepare(context))
        return 1;
    TerminalPrompt terminal(context.assumeYes, probeOperation() && context.json);
    StepProgressPrompt steps(terminal);
    OperatorPrompt& prompt = probeOperation() ? static_cast<OperatorPrompt&>(steps) : terminal;
    // Declared last so that it is destroyed before the prompt it was given.
    CliDatabase database(prompt, missingDatabase());
    return runOn(context, database.data(), prompt);
}
