/*
 * Looks up one tour by number and prints it, or raises AppError when there is none. run()
 * dereferences turNo_ unchecked, so take() must have accepted a number before.
 */
#include "TourShowAction.h"

#include "TourPrinter.h"
#include "core/AppError.h"
#include "definitions/TourStore.h"

std::optional<int> TourShowAction::take(CliContext& context, const QStringList& values) {
    return readTourNumber(context, QStringLiteral("show"), values, turNo_);
}

int TourShowAction::run(CliContext& context, TFrZData& data, OperatorPrompt&) {
    const std::optional<TourDocument> tour = TourStore(data).find(*turNo_);
    if (!tour)
        throw AppError(QStringLiteral("%1 numaralı tur tanımlı değil.").arg(*turNo_));
    TourPrinter::printTour(context, *tour);
    return 0;
}
