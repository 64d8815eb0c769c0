/*
 * Lays the values given on the command line over a stored definition, writes it back and prints
 * it.
 */
#include "TomSetAction.h"

#include "DefinitionRowsPrinter.h"
#include "definitions/DefinitionTable.h"

std::optional<int> TomSetAction::take(CliContext& context, const QStringList& values,
                                      const VerbArguments& arguments) {
    if (const std::optional<int> refused = DefinitionKey::read(context, values, true, key_))
        return refused;
    return given_.take(context, arguments);
}

int TomSetAction::run(CliContext& context, TFrZData& data, OperatorPrompt&) {
    DefinitionTable table(data);
    DefinitionRecord record = key_->require(table);
    given_.apply(record);
    // The row is addressed by its old key, since `apply` may have put a new one into `record`. The
    // reading below uses the new key for the same reason.
    table.update(key_->tip(), key_->sicil(), record);
    table.commit();
    DefinitionRowsPrinter::printOne(context, {}, QStringLiteral("definition"),
                                    table.find(record.tip, record.sicil));
    return 0;
}
