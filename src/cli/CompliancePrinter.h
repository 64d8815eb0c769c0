#pragma once

#include "OrderedJsonObject.h"
#include "reporting/ComplianceSummary.h"

#include <QString>

// A compliance summary as the `compliance` verb prints it.
class CompliancePrinter {
public:
    // days, checkpoints, guards and totals, in this order. A day holds date,
    // tour, the patrol figures, rate and coverage (null when there is nothing to
    // divide by); the totals hold the same keys, their date and tour null.
    static OrderedJsonObject json(const ComplianceSummary& summary);
    // For a person: the days under their columns with the totals last, then the
    // checkpoints and the guards, each table under a title of its own.
    static QString text(const ComplianceSummary& summary);
};
