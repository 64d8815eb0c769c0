/*
 * Removes one definition, named by its key, after the operator's Yes, then prints the removed row.
 */
#include "TomDeleteAction.h"

#include "DefinitionRowsPrinter.h"
#include "definitions/DefinitionPrompts.h"
#include "definitions/DefinitionTable.h"

std::optional<int> TomDeleteAction::take(CliContext& context, const QStringList& values,
                                         const VerbArguments&) {
    return DefinitionKey::read(context, values, true, key_);
}

int TomDeleteAction::run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) {
    DefinitionTable table(data);
    // This copy, taken before the removal, supplies the key for `remove` and the row to print.
    // `key_` is dereferenced unchecked, so `take` must have succeeded first.
    const DefinitionRecord record = key_->require(table);
    if (!DefinitionPrompts::confirmDeletion(prompt))
        return 1;
    table.remove(record.tip, record.sicil);
    table.commit();
    DefinitionRowsPrinter::printOne(context, {}, QStringLiteral("deleted"), record,
                                    QStringLiteral("Silindi:\n"));
    return 0;
}
