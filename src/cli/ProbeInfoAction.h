#pragma once

#include "CliContext.h"

class OperatorPrompt;
class ProbeExchange;

// `vardelon-cli probe info`: the information window's lines of the probe,
// exactly as the window lists them, and the figures they are made of. Without
// --json the lines alone are printed.
class ProbeInfoAction {
public:
    static int run(CliContext& context, OperatorPrompt& prompt, ProbeExchange& link);
};
