/*
 * Deletes one tour by its number after a confirmation and prints what the store's `remove`
 * returned.
 */
#include "TourDeleteAction.h"

#include "TourPrinter.h"
#include "core/AppError.h"
#include "definitions/TourRules.h"
#include "definitions/TourStore.h"

std::optional<int> TourDeleteAction::take(CliContext& context, const QStringList& values) {
    return readTourNumber(context, QStringLiteral("delete"), values, turNo_);
}

int TourDeleteAction::run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) {
    TourStore store(data);
    // Checked before the question, so the operator is not asked to confirm deleting a tour that is
    // not defined.
    if (!store.find(*turNo_))
        throw AppError(QStringLiteral("%1 numaralı tur tanımlı değil.").arg(*turNo_));
    if (!TourRules::confirmDeletion(prompt))
        return 1;
    TourPrinter::printDeleted(context, store.remove(*turNo_));
    return 0;
}
