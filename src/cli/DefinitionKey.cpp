#include "DefinitionKey.h"

#include "IntegerArgument.h"
#include "core/AppError.h"
#include "definitions/DefinitionTable.h"
#include "definitions/DefinitionValidation.h"

std::optional<int> DefinitionKey::read(CliContext& context, const QStringList& words, bool exact,
                                       std::optional<DefinitionKey>& key) {
    if (words.size() < 2 || (exact && words.size() > 2)) {
        context.err << "Tanım, türü ve numarasıyla verilmelidir: TÜR NO." << Qt::endl;
        return UsageExitCode;
    }
    const std::optional<int> tip =
        IntegerArgument::readInt(context, QStringLiteral("Tür"), words[0]);
    const std::optional<qint64> sicil =
        tip ? IntegerArgument::read(context, QStringLiteral("No"), words[1]) : std::nullopt;
    if (!sicil)
        return UsageExitCode;
    const QString problem = DefinitionValidation::sicilProblem(*sicil);
    if (!problem.isEmpty()) {
        context.err << problem << Qt::endl;
        return 1;
    }
    key = DefinitionKey(*tip, int(*sicil));
    return std::nullopt;
}

DefinitionRecord DefinitionKey::require(const DefinitionTable& table) const {
    if (const std::optional<DefinitionRecord> record = table.find(tip_, sicil_))
        return *record;
    throw AppError(QStringLiteral("Böyle bir tanım yok: Tür %1, No %2.").arg(tip_).arg(sicil_));
}
