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
        return period;
    }
    period.start = midnightOf(firstDay) + plan.startTimes.front() - plan.TBASMIN;
    period.end = midnightOf(lastDay) + plan.startTimes.back() + plan.TBASMAX;
    // The reads are fetched up to the late bound of the last slot as the schedule
    // lays it: start times that cross midnight put it on the next day (22:00 then
    // 02:00). The bounds' own times of day are not compared, or an early tolerance
    // reaching into the day before (00:00 minus ten minutes) would fetch a whole
    // day after the period, whose guard reads would become patrols outside the plan.
    const std::vector<_TurSaati> schedule =
        TourAudit::TurPlaniKur(midnightOf(firstDay), midnightOf(lastDay), plan.startTimes);
    period.queryEnd = schedule.empty() // the last day before the first
                          ? period.end
                          : std::max(period.end, schedule.back().Saat + plan.TBASMAX);
    return period;
}
