/*
 * Asks the probe, through TomIdSteps, which TOM it touched and prints that TOM with the definition
 * that owns it. `take` keeps the link options, and the base class opens the link before it calls
 * `runOver`.
 */
#include "TomFindAction.h"

#include "DefinitionRowsPrinter.h"
#include "definitions/DefinitionTable.h"
#include "definitions/StoredDefinitionTarget.h"
#include "definitions/TomIdSteps.h"

std::optional<int> TomFindAction::take(CliContext& context, const QStringList& values,
                                       const VerbArguments& arguments) {
    takeLink(arguments);
    return refuseValues(context, QStringLiteral("find"), values);
}

int TomFindAction::runOver(CliContext& context, TFrZData& data, OperatorPrompt& prompt,
                           ProbeExchange& link) {
    DefinitionTable table(data);
    StoredDefinitionTarget target(table);
    TomIdSteps steps(table, target, prompt, link);
    const TomIdOutcome outcome = steps.find();
    // NotFound goes on to the printing and exit code 0; another outcome returns 1 with no result
    // printed here.
    if (outcome != TomIdOutcome::Found && outcome != TomIdOutcome::NotFound)
        return 1;
    const QString tomId = steps.touchedTomId();
    DefinitionRowsPrinter::printTom(context, tomId, QStringLiteral("definition"),
                                    table.ownerOfTomId(tomId));
    return 0;
}
