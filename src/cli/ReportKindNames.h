#pragma once

#include "reporting/ReportKind.h"

#include <QString>

#include <optional>

// The six reports by the names the command line gives them: guard, checkpoint,
// event, audited, errors, unchecked.
class ReportKindNames {
public:
    static std::optional<ReportKind> byName(const QString& name);
    static QString name(ReportKind kind);
    // "guard|checkpoint|..." for the help.
    static QString choices();
};
