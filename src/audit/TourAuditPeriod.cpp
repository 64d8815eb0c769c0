#include "TourAuditPeriod.h"

#include "TourAudit.h"

#include <algorithm>

namespace {

AuditTime midnightOf(const QDate& day) {
    return AuditTimeFromDayCount(DayCountFromDate(day));
}

} // namespace

TourAuditPeriod TourAuditPeriod::of(const TourPlan& plan, const QDate& firstDay,
                                    const QDate& lastDay) {
    TourAuditPeriod period;
    if (plan.startTimes.empty()) {
        period.start = midnightOf(firstDay);
        period.end = midnightOf(lastDay) + AuditDay - AuditSecond;
        period.queryEnd = period.end;
        period.readsEnd = period.queryEnd + AuditDay;
        return period;
    }
    period.start = midnightOf(firstDay) + plan.startTimes.front() - plan.TBASMIN;
    period.end = midnightOf(lastDay) + plan.startTimes.back() + plan.TBASMAX;
    // The guard reads are audited up to the last slot as the schedule lays it:
    // start times that cross midnight put it on the next day (22:00 then 02:00).
    // The bounds' own times of day are not compared, or an early tolerance
    // reaching into the day before (00:00 minus ten minutes) would fetch a whole
    // day after the period, whose guard reads would become patrols outside the plan.
    const std::vector<_TurSaati> schedule =
        TourAudit::TurPlaniKur(midnightOf(firstDay), midnightOf(lastDay), plan.startTimes);
    period.queryEnd = period.end;
    if (!schedule.empty()) { // empty when the last day comes before the first
        const AuditTime lastSlot = schedule.back().Saat;
        period.queryEnd = std::max({period.end, lastSlot + plan.TBASMAX, lastSlot + plan.TSUREMAX});
    }
    period.readsEnd = period.queryEnd + AuditDay;
    return period;
}
