#pragma once

#include "CliContext.h"
#include "VerbArguments.h"

// `vardelon-cli probe scan`: searches the machine's serial ports for the probe's
// cradle as the port search window does, and on success stores the port as
// ComPort in the settings file. It tries every port, so it takes neither --usb
// nor --serial. Prints the ports tried in order, the port found (or none) and
// whether the settings were saved; exits 1 when no port answered.
class ProbeScanAction {
public:
    // The reason, in Turkish, why `arguments` do not fit the scan; empty when they do.
    static QString refusal(const VerbArguments& arguments);
    static int run(CliContext& context);
};
