/*
 * Reads or sets the probe's number through the shared operations and leaves the printing to the
 * caller, who gets the exit code and the filled `fields`. In set() the cheap checks come first:
 * the text must be a number, then one the operation allows, and only then are the log folder and
 * the probe touched.
 */
#include "ProbeNumberAction.h"

#include "IntegerArgument.h"
#include "TerminalPrompt.h"
#include "operations/ProbeNumberReading.h"
#include "operations/ProbeNumberSetting.h"

namespace {

// On failure `fields` is left as it was, so callers may print it only when the code is 0.
int exitCodeOf(const ProbeNumberResult& result, QJsonObject& fields) {
    if (!result.succeeded())
        return 1;
    fields.insert(QStringLiteral("probeNumber"), result.number);
    return 0;
}

} // namespace

ProbeNumberAction::ProbeNumberAction(CliContext& context, ProbeExchange& link)
    : context_(context), link_(link) {}

int ProbeNumberAction::read(QJsonObject& fields) {
    if (!openLogFolder(context_))
        return 1;
    TerminalPrompt prompt(false, true);
    return exitCodeOf(ProbeNumberReading(prompt).run(link_), fields);
}

int ProbeNumberAction::set(const QString& text, QJsonObject& fields) {
    const std::optional<qint64> number =
        IntegerArgument::read(context_, QStringLiteral("Vardelon numarası"), text);
    if (!number)
        return UsageExitCode;
    const QString refused = ProbeNumberSetting::refusal(number);
    if (!refused.isEmpty()) {
        context_.err << refused << Qt::endl;
        return UsageExitCode;
    }
    if (!openLogFolder(context_))
        return 1;
    // The first argument answers yes to the setting's question, the second sends messages to
    // stderr; read() passes false for the first, so it agrees to nothing in advance.
    TerminalPrompt prompt(true, true);
    return exitCodeOf(ProbeNumberSetting(prompt).run(link_, number), fields);
}
