/*
 * Removes the TOM ID from one definition, using the key that take() read, and prints the ID
 * removed beside the definition as it now stands.
 */
#include "TomClearIdAction.h"

#include "AbsentProbeLink.h"
#include "DefinitionRowsPrinter.h"
#include "definitions/DefinitionTable.h"
#include "definitions/StoredDefinitionTarget.h"
#include "definitions/TomIdSteps.h"

std::optional<int> TomClearIdAction::take(CliContext& context, const QStringList& values,
                                          const VerbArguments&) {
    return DefinitionKey::read(context, values, true, key_);
}

int TomClearIdAction::run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) {
    DefinitionTable table(data);
    StoredDefinitionTarget target(table);
    // Kept as a copy from before the clearing, since the old ID is needed for the output
    // afterwards.
    const DefinitionRecord before = key_->select(table, target);
    AbsentProbeLink noProbe;
    // Any other outcome, such as a question left without --yes, prints no result and ends with
    // exit code 1.
    if (TomIdSteps(table, target, prompt, noProbe).clear() != TomIdOutcome::Cleared)
        return 1;
    DefinitionRowsPrinter::printOne(context, {{QStringLiteral("clearedTomId"), before.tomId}},
                                    QStringLiteral("definition"), target.record(),
                                    QStringLiteral("Silinen ID: %1\n").arg(before.tomId));
    return 0;
}
