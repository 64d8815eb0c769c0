/*
 * Gives a TOM ID typed on the command line to an existing definition through the bulk wizard.
 * take() checks the form of the ID and reads the definition's key; run() depends on both and must
 * follow a take() that returned no exit code. The exit code is 0 only when the wizard gave the
 * TOM.
 */
#include "TomAssignAction.h"

#include "AbsentProbeLink.h"
#include "DefinitionRowsPrinter.h"
#include "definitions/BulkTomWizard.h"
#include "definitions/DefinitionTable.h"
#include "definitions/StoredDefinitionTarget.h"
#include "device/TomId.h"

#include <QRegularExpression>

namespace {

// "0000" and eight hexadecimal digits, or the eight digits alone, either case.
std::optional<QString> tomIdOf(const QString& text) {
    // The prefix is optional, so eight digits that begin with zeros still match: "00001234" is
    // taken whole and gives 0x1234.
    static const QRegularExpression form(QStringLiteral("^(?:0000)?([0-9A-Fa-f]{8})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Eight hexadecimal digits fit 32 bits, so the conversion cannot fail. Going through the
    // number gives one spelling: "ab12cd34" and "0000AB12CD34" end as the same ID.
    return FormatTomId(match.captured(1).toUInt(nullptr, 16));
}

} // namespace

std::optional<int> TomAssignAction::take(CliContext& context, const QStringList& values,
                                         const VerbArguments&) {
    if (values.size() != 3) {
        context.err << "tom assign, tanımı ve TOM ID'yi ister: TÜR NO TOMID." << Qt::endl;
        return UsageExitCode;
    }
    const std::optional<QString> tomId = tomIdOf(values[2]);
    if (!tomId) {
        context.err << "TOM ID, \"0000\" ve 8 onaltılık rakam (ya da yalnız 8 rakam) olmalıdır ('"
                    << values[2] << "' yazıldı)." << Qt::endl;
        return UsageExitCode;
    }
    tomId_ = *tomId;
    // The first two words are the key; the third was the TOM ID.
    return DefinitionKey::read(context, values.mid(0, 2), true, key_);
}

int TomAssignAction::run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) {
    DefinitionTable table(data);
    StoredDefinitionTarget target(table);
    key_->select(table, target);
    // The wizard wants a probe link, but the ID is already known here, so no port is opened.
    AbsentProbeLink noProbe;
    BulkTomWizard wizard(table, target, prompt, noProbe);
    const BulkTomOutcome outcome = wizard.give(wizard.addEntry(tomId_));
    if (outcome == BulkTomOutcome::Taken) {
        // Shows who holds the TOM, so the operator can see why it was not given; the run still
        // counts as failed.
        DefinitionRowsPrinter::printTom(context, tomId_, QStringLiteral("owner"),
                                        table.ownerOfTomId(tomId_));
        return 1;
    }
    if (outcome != BulkTomOutcome::Given)
        return 1;
    DefinitionRowsPrinter::printTom(context, tomId_, QStringLiteral("definition"), target.record());
    return 0;
}
