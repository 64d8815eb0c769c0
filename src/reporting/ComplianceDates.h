#pragma once

#include "ComplianceSummary.h"

#include <QDate>

#include <vector>

// The figures of every chosen tour on one day, added up, and the tours that had
// a day there: what one bar of the compliance chart shows.
struct ComplianceDate {
    QDate date;
    ComplianceCounts counts;
    std::vector<qint32> tours;
};

class ComplianceDates {
public:
    // The days of `summary` merged by date, in date order; the tours of a date
    // in the order the summary lists them.
    static std::vector<ComplianceDate> of(const ComplianceSummary& summary);
};
