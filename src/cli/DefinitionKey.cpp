/*
 * Reads a definition's kind and number from the command line and looks the pair up in the
 * definition table. The constructor is private, so a new key comes only from read(), after both
 * words have been accepted.
 */
#include "DefinitionKey.h"

#include "IntegerArgument.h"
#include "core/AppError.h"
#include "definitions/DefinitionTable.h"
#include "definitions/DefinitionValidation.h"
#include "definitions/StoredDefinitionTarget.h"

std::optional<int> DefinitionKey::read(CliContext& context, const QStringList& words, bool exact,
                                       std::optional<DefinitionKey>& key) {
    // Without exact, words after the first two are let through and not looked at here.
    if (words.size() < 2 || (exact && words.size() > 2)) {
        context.err << "Tanım, türü ve numarasıyla verilmelidir: TÜR NO." << Qt::endl;
        return UsageExitCode;
    }
    const std::optional<int> tip =
        IntegerArgument::readInt(context, QStringLiteral("Tür"), words[0]);
    if (!tip)
        return UsageExitCode;
    std::optional<int> sicil;
    if (const std::optional<int> refused = readNumber(context, words[1], sicil))
        return refused;
    key = DefinitionKey(*tip, *sicil);
    return std::nullopt;
}

std::optional<int> DefinitionKey::readNumber(CliContext& context, const QString& text,
                                             std::optional<int>& sicil) {
    // Read as 64 bits so that a number too large for int, such as 3000000000, can still be judged
    // by sicilProblem() before the cast below narrows it.
    const std::optional<qint64> number = IntegerArgument::read(context, QStringLiteral("No"), text);
    if (!number)
        return UsageExitCode;
    const QString problem = DefinitionValidation::sicilProblem(*number);
    if (!problem.isEmpty()) {
        context.err << problem << Qt::endl;
        return 1;
    }
    sicil = int(*number);
    return std::nullopt;
}

DefinitionRecord DefinitionKey::require(const DefinitionTable& table) const {
    if (const std::optional<DefinitionRecord> record = table.find(tip_, sicil_))
        return *record;
    throw AppError(QStringLiteral("Böyle bir tanım yok: Tür %1, No %2.").arg(tip_).arg(sicil_));
}

DefinitionRecord DefinitionKey::select(const DefinitionTable& table,
                                       StoredDefinitionTarget& target) const {
    // The lookup comes first: if it throws, the target's selection has not been touched.
    const DefinitionRecord record = require(table);
    target.select(record.tip, record.sicil);
    return record;
}
