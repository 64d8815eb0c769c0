/*
 * Runs the information operation over the caller's link and prints its result: the bare lines as
 * text, or with --json the lines together with the figures behind them. A failed reading prints no
 * result and returns 1.
 */
#include "ProbeInfoAction.h"

#include "ProbeOutput.h"
#include "operations/ProbeInformation.h"

#include <QJsonArray>

int ProbeInfoAction::run(CliContext& context, OperatorPrompt& prompt, ProbeExchange& link) {
    const ProbeInformationResult result = ProbeInformation(prompt).run(link);
    if (!result.succeeded())
        return 1;
    if (!context.json) {
        for (const QString& line : result.lines)
            context.out << line << '\n';
        return 0;
    }
    QJsonObject fields{
        {"lines", QJsonArray::fromStringList(result.lines)},
        {"unreadRecords", qint64(result.unreadRecords)},
        {"probeNumber", result.probeNumber},
        {"serialNumber", qint64(result.serialNumber)},
    };
    // The level is optional; without one the key is left out of the object, not set to null.
    if (result.batteryLevel)
        fields.insert(QStringLiteral("batteryLevel"), *result.batteryLevel);
    return PrintProbeFields(context, fields);
}
