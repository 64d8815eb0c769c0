/*
 * Word checks shared by the tour actions: exactly one number, or no words. An empty return means
 * the action may go on; a value is the exit code that ends the run.
 */
#include "TourAction.h"

#include "IntegerArgument.h"

std::optional<int> TourAction::readTourNumber(CliContext& context, const QString& action,
                                              const QStringList& values,
                                              std::optional<qint64>& turNo) {
    if (values.size() != 1) {
        context.err << "tour " << action << " bir tur numarası alır: tour " << action << " N"
                    << Qt::endl;
        return UsageExitCode;
    }
    // A word that is not a readable number leaves `turNo` empty, so callers may dereference it
    // only after an empty return.
    turNo = IntegerArgument::read(context, QStringLiteral("Tur numarası"), values.first());
    if (!turNo)
        return UsageExitCode;
    return std::nullopt;
}

std::optional<int> TourAction::refuseValues(CliContext& context, const QString& action,
                                            const QStringList& values) {
    if (values.isEmpty())
        return std::nullopt;
    context.err << "tour " << action << " bağımsız değişken almaz: " << values.join(u' ')
                << Qt::endl;
    return UsageExitCode;
}
