#include "ComplianceDates.h"

std::vector<ComplianceDate> ComplianceDates::of(const ComplianceSummary& summary) {
    // The summary lists its days in date order already, each date's tours together.
    std::vector<ComplianceDate> dates;
    for (const ComplianceDay& day : summary.days) {
        if (dates.empty() || dates.back().date != day.date)
            dates.push_back(ComplianceDate{day.date, {}, {}});
        dates.back().counts += day.counts;
        dates.back().tours.push_back(day.turNo);
    }
    return dates;
}
