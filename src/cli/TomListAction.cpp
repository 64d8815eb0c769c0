/*
 * Lists the definitions, of one TIP if asked, with their count and the count of those that have a
 * TOM. `take` settles the filter, and `run` reads the rows once, so the table and both counts
 * describe the same rows.
 */
#include "TomListAction.h"

#include "DefinitionRowsPrinter.h"
#include "IntegerArgument.h"
#include "definitions/DefinitionTable.h"

#include <algorithm>

std::optional<int> TomListAction::take(CliContext& context, const QStringList& values,
                                       const VerbArguments& arguments) {
    if (const std::optional<int> refused = refuseValues(context, QStringLiteral("list"), values))
        return refused;
    // `type` is the only option named, so the option's name is not checked. Given twice, as in
    // `--type 1 --type 2`, the last one stays, but an unreadable earlier one already ends the run.
    for (const VerbArguments::Option& option : arguments.options()) {
        tip_ = IntegerArgument::readInt(context, QStringLiteral("Tür"), option.value);
        if (!tip_)
            return UsageExitCode;
    }
    return std::nullopt;
}

int TomListAction::run(CliContext& context, TFrZData& data, OperatorPrompt&) {
    const QList<DefinitionRecord> records = DefinitionTable(data).list(tip_);
    const auto withTom = int(
        std::count_if(records.begin(), records.end(), [](const auto& r) { return r.hasTom(); }));
    DefinitionRowsPrinter::print(
        context,
        {{QStringLiteral("definitions"), DefinitionRowsPrinter::json(records)},
         {QStringLiteral("count"), int(records.size())},
         {QStringLiteral("withTom"), withTom}},
        DefinitionRowsPrinter::table(records) +
            QStringLiteral("\nKayıt Sayısı: %1\nKayıtlı TOM Sayısı: %2\n")
                .arg(records.size())
                .arg(withTom));
    return 0;
}
