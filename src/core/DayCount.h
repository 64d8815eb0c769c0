#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The program's date-time value: a day count from 30 December 1899 as a double.
// The integer part counts days, the fraction is the time of day (one minute is
// 1/1440). Conversions work on the wall clock of a QDateTime (its date() and
// time()), never on an instant: no time zone shift is applied in either direction.
//
// Days before 30 December 1899 follow the old convention of this value: the
// integer part is the (negative) day and the fraction is the time of day taken in
// absolute value, so -1.25 is 29 December 1899 06:00 and -1.75 is the same day at
// 18:00. The values between -1 and 0 therefore name 30 December 1899 like the
// values between 0 and 1 (-0.25 reads as 30 December 1899 06:00); the program never
// makes them.
//
// Every conversion is exact to the millisecond: a day count is turned back into a
// date and a time by rounding to the nearest millisecond (a time that rounds up to
// 24:00 is 00:00 of the next day).

// The day count of the wall clock of `dateTime`; an invalid QDateTime gives 0.
double DayCountFromDateTime(const QDateTime& dateTime);
double DayCountFromDate(const QDate& date, const QTime& time = QTime(0, 0));

// The local date and time of a day count; invalid for NaN, infinity and counts
// outside the years 1 to 9999. A wall-clock time that does not exist locally (the
// hour skipped when daylight saving time starts) is moved forward by Qt.
QDateTime DateTimeFromDayCount(double dayCount);
// The date and the time of day of a day count, without building a local QDateTime
// (no daylight-saving adjustment can touch them); invalid like DateTimeFromDayCount.
QDate DateFromDayCount(double dayCount);
QTime TimeFromDayCount(double dayCount);

// Milliseconds since 30 December 1899 00:00 on a straight scale (-1.25 gives
// -64 800 000): the exact integers in which outcomes are compared. NaN gives 0;
// counts beyond ±10^11 days are clamped there.
qint64 DayCountToMsecs(double dayCount);
double MsecsToDayCount(qint64 msecs);

constexpr qint64 MsecsPerDay = 86'400'000;
