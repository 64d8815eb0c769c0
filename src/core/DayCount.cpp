#include "DayCount.h"

#include <algorithm>
#include <cmath>

namespace {

const QDate dayZero(1899, 12, 30);
constexpr double maxDays = 1e11; // far beyond the year 9999, still exact in qint64 ms

struct DayAndTime {
    qint64 day = 0;     // days from 30 December 1899, negative before it
    qint64 msOfDay = 0; // 0 .. MsecsPerDay - 1
    bool valid = false;
};

// Splits a day count into its day and its time of day, rounded to the millisecond.
DayAndTime splitDayCount(double dayCount) {
    if (!std::isfinite(dayCount))
        return {};
    const double clamped = std::clamp(dayCount, -maxDays, maxDays);
    const double wholeDays = std::trunc(clamped);
    const double fraction = std::fabs(clamped - wholeDays); // exact: same binade
    DayAndTime parts{static_cast<qint64>(wholeDays), std::llround(fraction * MsecsPerDay), true};
    if (parts.msOfDay == MsecsPerDay) { // 23:59:59.9996 rounds to midnight of the next day
        parts.msOfDay = 0;
        ++parts.day;
    }
    return parts;
}

double dayCountFromParts(qint64 day, qint64 msOfDay) {
    const double fraction = static_cast<double>(msOfDay) / MsecsPerDay;
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

} // namespace

double DayCountFromDate(const QDate& date, const QTime& time) {
    if (!date.isValid())
        return 0;
    const qint64 msOfDay = time.isValid() ? time.msecsSinceStartOfDay() : 0;
    return dayCountFromParts(dayZero.daysTo(date), msOfDay);
}

double DayCountFromDateTime(const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return 0;
    return DayCountFromDate(dateTime.date(), dateTime.time());
}

QDate DateFromDayCount(double dayCount) {
    const DayAndTime parts = splitDayCount(dayCount);
    if (!parts.valid)
        return {};
    const QDate date = dayZero.addDays(parts.day);
    return date.year() >= 1 && date.year() <= 9999 ? date : QDate();
}

QTime TimeFromDayCount(double dayCount) {
    const DayAndTime parts = splitDayCount(dayCount);
    if (!parts.valid || !DateFromDayCount(dayCount).isValid())
        return {};
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(parts.msOfDay));
}

QDateTime DateTimeFromDayCount(double dayCount) {
    const QDate date = DateFromDayCount(dayCount);
    if (!date.isValid())
        return {};
    return QDateTime(date, TimeFromDayCount(dayCount), Qt::LocalTime);
}

qint64 DayCountToMsecs(double dayCount) {
    const DayAndTime parts = splitDayCount(dayCount);
    return parts.valid ? parts.day * MsecsPerDay + parts.msOfDay : 0;
}

double MsecsToDayCount(qint64 msecs) {
    qint64 day = msecs / MsecsPerDay;
    qint64 msOfDay = msecs % MsecsPerDay;
    if (msOfDay < 0) { // floor division: the time of day is counted from the day's midnight
        msOfDay += MsecsPerDay;
        --day;
    }
    return dayCountFromParts(day, msOfDay);
}
