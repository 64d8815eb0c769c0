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
    const DefinitionRecord current = key_->require(table);
    StoredDefinitionTarget target(table);
    target.select(current.tip, current.sicil);
    TomIdSteps steps(table, target, prompt, link);
    const TomIdOutcome outcome = steps.capture();
    const QString tomId = steps.touchedTomId();
    const QJsonObject read{{QStringLiteral("TOMID"), tomId}};
    const QString before = QStringLiteral("ID: %1\n").arg(tomId);
    if (outcome == TomIdOutcome::Taken) {
        DefinitionRowsPrinter::printOne(context, read, QStringLiteral("owner"),
                                        table.ownerOfTomId(tomId), before);
        return 1;
    }
    if (outcome != TomIdOutcome::Saved)
        return 1;
    DefinitionRowsPrinter::printOne(context, read, QStringLiteral("definition"), target.record(),
                                    before);
    return 0;
}
