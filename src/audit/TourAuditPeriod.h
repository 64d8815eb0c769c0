#pragma once

#include "AuditTime.h"
#include "TourPlan.h"

#include <QDate>

// The period a tour report audits for the days `firstDay` to `lastDay`: from the
// first start time of the first day minus the early tolerance to the last start
// time of the last day plus the late tolerance. The reads are fetched up to
// `queryEnd`, the late bound of the last slot as the schedule lays it: a day after
// `end` when the start times cross midnight (22:00 then 02:00).
//
// A tour without start times has no slots; its period is the whole days, so that
// every guard read of those days is listed.
struct TourAuditPeriod {
    AuditTime start = 0;
    AuditTime end = 0;
    AuditTime queryEnd = 0;

    static TourAuditPeriod of(const TourPlan& plan, const QDate& firstDay, const QDate& lastDay);
};
