/*
 * Converts in both directions by shifting the day number by 15018 and scaling the time of day, 10
 * units to the millisecond.
 */
#include "FirebirdTime.h"

#include "core/DayCount.h"

namespace {

constexpr qint64 firebirdDayOf1899_12_30 = 15018;
constexpr qint64 unitsPerMsec = ISC_TIME_SECONDS_PRECISION / 1000;

} // namespace

qint64 FirebirdTime::msecs(const ISC_TIMESTAMP& timestamp) {
    return (timestamp.timestamp_date - firebirdDayOf1899_12_30) * MsecsPerDay +
           timestamp.timestamp_time / unitsPerMsec;
}

ISC_TIMESTAMP FirebirdTime::timestamp(qint64 msecs) {
    qint64 days = msecs / MsecsPerDay;
    qint64 ofDay = msecs % MsecsPerDay;
    // Division truncates toward zero, but a time of day cannot be negative: -1 ms becomes day -1
    // with 86399999 ms, the last millisecond of 29 December 1899.
    if (ofDay < 0) {
        --days;
        ofDay += MsecsPerDay;
    }
    ISC_TIMESTAMP value;
    value.timestamp_date = static_cast<ISC_DATE>(days + firebirdDayOf1899_12_30);
    value.timestamp_time = static_cast<ISC_TIME>(ofDay * unitsPerMsec);
    return value;
}
