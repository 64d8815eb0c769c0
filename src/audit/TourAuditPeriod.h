#pragma once

#include "AuditTime.h"
#include "TourPlan.h"

#include <QDate>

// The period a tour report audits for the days `firstDay` to `lastDay`: from the
// first start time of the first day minus the early tolerance to the last start
// time of the last day plus the late tolerance.
//
// A guard may still start the last slot until its deadline (its start plus the
// longest duration), and every patrol goes on until its probe's next guard read.
// So the guard reads are audited up to `queryEnd`: the later of the last slot's
// late bound as the schedule lays it (a day after `end` when the start times
// cross midnight, 22:00 then 02:00) and the last slot's deadline. Guard reads
// after it belong to the next period. The reads of the other types are fetched
// for another day, up to `readsEnd`, so that a patrol started before `queryEnd`
// keeps the checkpoints its guard read after it.
//
// A tour without start times has no slots; its period is the whole days, so that
// every guard read of those days is listed.
struct TourAuditPeriod {
    AuditTime start = 0;
    AuditTime end = 0;
    AuditTime queryEnd = 0;
    AuditTime readsEnd = 0;

    static TourAuditPeriod of(const TourPlan& plan, const QDate& firstDay, const QDate& lastDay);
};
