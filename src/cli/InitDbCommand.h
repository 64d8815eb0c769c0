#pragma once

#include "CliContext.h"

// `vardelon-cli init-db`: opens (and when missing creates) the main database
// and the current year's tables of the configured data folder.
class InitDbCommand {
public:
    static int run(CliContext& context);
};
