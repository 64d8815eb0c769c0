#pragma once

#include "CliContext.h"

#include <QJsonObject>

// How `vardelon-cli probe` prints what an action found: with --json the object,
// otherwise one "key: value" line per field, a list as its items joined by ", "
// and a missing value as "-". Returns 0, the exit code of a run that printed.
int PrintProbeFields(CliContext& context, const QJsonObject& fields);
