/*
 * take() hands the command's words to refuseValues; run() passes the tours TourStore lists to
 * TourPrinter and returns 0.
 */
#include "TourListAction.h"

#include "TourPrinter.h"
#include "definitions/TourStore.h"

std::optional<int> TourListAction::take(CliContext& context, const QStringList& values) {
    return refuseValues(context, QStringLiteral("list"), values);
}

int TourListAction::run(CliContext& context, TFrZData& data, OperatorPrompt&) {
    TourPrinter::printList(context, TourStore(data).list());
    return 0;
}
