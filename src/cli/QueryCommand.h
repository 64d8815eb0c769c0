#pragma once

#include "CliContext.h"

// `vardelon-cli query --from "dd.mm.yyyy[ hh:nn:ss]" --to "..." [--probe N] [--rows]`:
// prints the patrol-record query of a period over the year tables that exist, or
// with --rows its rows in the audit's order as a JSON array. Exit 2 for bad
// arguments, 1 when no year table of the period exists or the database fails.
class QueryCommand {
public:
    static int run(CliContext& context);
};
