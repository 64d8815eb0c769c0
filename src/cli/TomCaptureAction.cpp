/*
 * Gives the TOM last touched on the probe to the definition named on the command line. take()
 * keeps the link options and the key, and runOver() works with the exchange it is handed. A TOM
 * held by another definition is printed with its owner and ends with exit code 1, as does any
 * outcome but Saved.
 */
#include "TomCaptureAction.h"

#include "DefinitionRowsPrinter.h"
#include "definitions/DefinitionTable.h"
#include "definitions/StoredDefinitionTarget.h"
#include "definitions/TomIdSteps.h"

std::optional<int> TomCaptureAction::take(CliContext& context, const QStringList& values,
                                          const VerbArguments& arguments) {
    takeLink(arguments);
    return DefinitionKey::read(context, values, true, key_);
}

int TomCaptureAction::runOver(CliContext& context, TFrZData& data, OperatorPrompt& prompt,
                              ProbeExchange& link) {
    DefinitionTable table(data);
    StoredDefinitionTarget target(table);
    // Points the target at the named definition before the steps work on it.
    key_->select(table, target);
    TomIdSteps steps(table, target, prompt, link);
    const TomIdOutcome outcome = steps.capture();
    // Asked for only after capture() has run; both printed results below name this ID.
    const QString tomId = steps.touchedTomId();
    if (outcome == TomIdOutcome::Taken) {
        DefinitionRowsPrinter::printTom(context, tomId, QStringLiteral("owner"),
                                        table.ownerOfTomId(tomId));
        return 1;
    }
    if (outcome != TomIdOutcome::Saved)
        return 1;
    DefinitionRowsPrinter::printTom(context, tomId, QStringLiteral("definition"), target.record());
    return 0;
}
