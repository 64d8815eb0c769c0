#pragma once

#include "CliContext.h"

// `vardelon-cli audit --tour N --from dd.mm.yyyy --to dd.mm.yyyy [--probe N]
// [--guards SICIL,SICIL...] [--variant audited|errors|unchecked]`: runs the tour
// audit of the days `--from` to `--to` as the tour reports do and prints its
// results as one JSON object, with or without --json (see AuditResultJson).
// Exit 2 for options it does not understand or values missing; 1 for a bad date,
// a tour that does not exist, a period without a year table or a database error.
class AuditCommand {
public:
    static int run(CliContext& context);
};
