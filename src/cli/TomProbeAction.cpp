/*
 * Opens the probe link chosen on the command line and lends it to the derived action's `runOver`.
 */
#include "TomProbeAction.h"

#include "ProbeLinkOpener.h"

QStringList TomProbeAction::optionNames() const {
    return {QStringLiteral("usb"), QStringLiteral("serial")};
}

void TomProbeAction::takeLink(const VerbArguments& arguments) {
    serialPort_ = ProbeLinkOpener::serialPort(arguments);
}

int TomProbeAction::run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) {
    // The opener stays in scope until `runOver` returns, since the link is borrowed from it.
    ProbeLinkOpener opener(serialPort_, prompt);
    ProbeExchange* link = opener.exchange();
    if (!link)
        return 1;
    return runOver(context, data, prompt, *link);
}
