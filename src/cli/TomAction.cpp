/*
 * Refuses words after an action that takes none, listing them on stderr; no exit code means that
 * the command line may go on.
 */
#include "TomAction.h"

std::optional<int> TomAction::refuseValues(CliContext& context, const QString& action,
                                           const QStringList& values) {
    if (values.isEmpty())
        return std::nullopt;
    context.err << "tom " << action << " bağımsız değişken almaz: " << values.join(u' ')
                << Qt::endl;
    return UsageExitCode;
}
