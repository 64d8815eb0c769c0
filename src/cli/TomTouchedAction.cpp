/*
 * Lists the TOMs in the probe's touched buffer through the bulk wizard's own reading, and can
 * empty the buffer first.
 */
#include "TomTouchedAction.h"

#include "DefinitionRowsPrinter.h"
#include "definitions/BulkTomWizard.h"
#include "definitions/DefinitionTable.h"
#include "definitions/StoredDefinitionTarget.h"

QStringList TomTouchedAction::optionNames() const {
    return TomProbeAction::optionNames() << QStringLiteral("clear");
}

std::optional<int> TomTouchedAction::take(CliContext& context, const QStringList& values,
                                          const VerbArguments& arguments) {
    takeLink(arguments);
    // The link options pass through this loop too; `clear` alone sets the flag.
    for (const VerbArguments::Option& option : arguments.options())
        clearFirst_ = clearFirst_ || option.name == QLatin1String("clear");
    return refuseValues(context, QStringLiteral("touched"), values);
}

int TomTouchedAction::runOver(CliContext& context, TFrZData& data, OperatorPrompt& prompt,
                              ProbeExchange& link) {
    DefinitionTable table(data);
    StoredDefinitionTarget noDefinition(table);
    BulkTomWizard wizard(table, noDefinition, prompt, link);
    // The clearing must come before the reading, and its failure ends the run, or TOMs touched
    // earlier would be listed as new ones.
    if (clearFirst_ && !wizard.prepareProbe())
        return 1;
    // A failed reading does not stop the printing: the entries the wizard holds are still listed,
    // and the exit code 1 tells of the failure.
    const bool read = wizard.readToms();
    QJsonArray entries;
    for (int i = 0; i < wizard.entries().size(); ++i)
        entries.append(QJsonObject{{QStringLiteral("no"), i + 1},
                                   {QStringLiteral("TOMID"), wizard.entries()[i].tomId}});
    const QStringList texts = wizard.entryTexts();
    DefinitionRowsPrinter::print(
        context, {{QStringLiteral("cleared"), clearFirst_}, {QStringLiteral("entries"), entries}},
        texts.isEmpty() ? QString() : texts.join(u'\n') + u'\n');
    return read ? 0 : 1;
}
