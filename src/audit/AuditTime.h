#pragma once

#include "core/DayCount.h"

#include <QtGlobal>

// Every time the audit compares: whole milliseconds since 30 December 1899 00:00.
// Day fractions are converted once, on the way in; from then on the windows,
// deadlines and intervals are exact integer arithmetic, so 07:50:00 is never
// "earlier" than 08:00 minus ten minutes through a rounding error.
using AuditTime = qint64;

constexpr AuditTime AuditSecond = 1000;
constexpr AuditTime AuditMinute = 60 * AuditSecond;
constexpr AuditTime AuditHour = 60 * AuditMinute;
constexpr AuditTime AuditDay = MsecsPerDay;

// 00:00 of the day of `time` (also for times before 1899, rounding down).
constexpr AuditTime AuditDateOf(AuditTime time) {
    const AuditTime days = time / AuditDay - (time % AuditDay < 0 ? 1 : 0);
    return days * AuditDay;
}

// The time of day of `time`, 0 .. one day minus 1 ms.
constexpr AuditTime AuditTimeOfDay(AuditTime time) {
    return time - AuditDateOf(time);
}

inline AuditTime AuditTimeFromDayCount(double dayCount) {
    return DayCountToMsecs(dayCount);
}
inline double AuditTimeToDayCount(AuditTime time) {
    return MsecsToDayCount(time);
}
