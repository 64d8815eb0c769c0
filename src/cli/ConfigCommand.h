#pragma once

#include "CliContext.h"

// `vardelon-cli config`: the six settings as the program reads them.
class ConfigCommand {
public:
    static int run(CliContext& context);
};
