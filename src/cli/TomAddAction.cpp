/*
 * Adds one definition: take() keeps the typed values, and run() lays them over the defaults of a
 * new row, saves the row and prints it.
 */
#include "TomAddAction.h"

#include "DefinitionRowsPrinter.h"
#include "core/TipNames.h"
#include "definitions/DefinitionTable.h"
#include "definitions/LastPostedTip.h"
#include "definitions/NewDefinitionDefaults.h"

std::optional<int> TomAddAction::take(CliContext& context, const QStringList& values,
                                      const VerbArguments& arguments) {
    if (const std::optional<int> refused = refuseValues(context, QStringLiteral("add"), values))
        return refused;
    return given_.take(context, arguments);
}

int TomAddAction::run(CliContext& context, TFrZData& data, OperatorPrompt&) {
    DefinitionTable table(data);
    DefinitionRecord record = NewDefinitionDefaults::make(table, LastPostedTip());
    given_.apply(record);
    // Comes after apply(), so the name uses the number given: with --number 15 it ends in " 15". A
    // typed name is left alone.
    if (given_.hasTip() && !given_.hasName())
        record.ad = TipName(record.tip) + u' ' + QString::number(record.sicil);
    table.insert(record);
    table.commit();
    // Read back by kind and number, so what is printed is the table's row.
    DefinitionRowsPrinter::printOne(context, {}, QStringLiteral("definition"),
                                    table.find(record.tip, record.sicil));
    return 0;
}
