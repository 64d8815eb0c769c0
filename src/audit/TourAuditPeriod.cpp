#include "TourAuditPeriod.h"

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
    const bool crossesMidnight =
        AuditTimeOfDay(period.end) / AuditSecond < AuditTimeOfDay(period.start) / AuditSecond;
    period.queryEnd = crossesMidnight ? period.end + AuditDay : period.end;
    return period;
}
