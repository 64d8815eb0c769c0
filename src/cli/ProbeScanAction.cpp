/*
 * Searches the serial ports for the probe without opening a link first, and prints what was tried,
 * found and saved. The link options are refused because the search picks the ports itself.
 */
#include "ProbeScanAction.h"

#include "ProbeOutput.h"
#include "TerminalPrompt.h"
#include "core/AppConfig.h"
#include "operations/ProbePortScan.h"

#include <QJsonArray>
#include <QSerialPort>

QString ProbeScanAction::refusal(const VerbArguments& arguments) {
    if (arguments.options().isEmpty())
        return QString();
    return QStringLiteral("scan bütün seri portları dener; --usb ya da --serial almaz.");
}

int ProbeScanAction::run(CliContext& context) {
    // JSON keeps stdout for the result: the finding is told on stderr then.
    TerminalPrompt prompt(context.assumeYes, context.json);
    QSerialPort port;
    // The search is given a port object that already names the configured ComPort.
    port.setPortName(AppConfig.ComPort);
    const ProbePortScanResult result = ProbePortScan(port, prompt).run();
    // Printed after a failed search too, so the tried ports can be seen; a port not found is a
    // JSON null, or "-" in text.
    PrintProbeFields(context, {{"tried", QJsonArray::fromStringList(result.tried)},
                               {"port", result.port ? QJsonValue(*result.port) : QJsonValue()},
                               {"saved", result.saved}});
    return result.succeeded() ? 0 : 1;
}
