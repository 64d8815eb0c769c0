/*
 * Checks the conversions between local date-times, day counts and milliseconds. A day count is a
 * double holding the days since 30 December 1899, with the time of day as its fraction; before
 * that date the fraction does not run in time order. The millisecond scale does, so comparisons
 * and differences belong there. Known values come first, then exact round trips, rounding and the
 * limits of the range.
 */
#include "core/DayCount.h"

#include "QtPrinters.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

struct KnownValue {
    QDateTime dateTime;
    double dayCount;
};

TEST(DayCount, KnownDatesHaveTheirDayCounts) {
    // For 29 December 1899, 18:00, the day is -1 and the time 0.75, written away from zero as
    // -1.75.
    const KnownValue cases[] = {
        {local(1899, 12, 30), 0.0},
        {local(1899, 12, 31, 12), 1.5},
        {local(1900, 1, 1), 2.0},
        {local(2008, 5, 14), 39582.0},
        {local(2009, 3, 5, 14, 7), 39877.0 + (14 * 60 + 7) / 1440.0},
        {local(2010, 1, 1, 6), 40179.25},
        // Before 30 December 1899 the fraction is the time of day, in absolute value.
        {local(1899, 12, 29), -1.0},
        {local(1899, 12, 29, 6), -1.25},
        {local(1899, 12, 29, 18), -1.75},
        {local(1800, 1, 1, 12), -36522.5},
    };
    for (const KnownValue& c : cases) {
        SCOPED_TRACE(c.dateTime.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_DOUBLE_EQ(DayCountFromDateTime(c.dateTime), c.dayCount);
        EXPECT_EQ(DateTimeFromDayCount(c.dayCount), c.dateTime);
    }
}

TEST(DayCount, RoundTripsExactlyToTheMillisecond) {
    const QDate dates[] = {QDate(1, 1, 1),      QDate(1700, 6, 15),  QDate(1899, 12, 29),
                           QDate(1899, 12, 30), QDate(1899, 12, 31), QDate(2009, 3, 5),
                           QDate(2038, 1, 19),  QDate(9999, 12, 31)};
    // The last milliseconds of a day are the risky ones: a small error would push them into the
    // next date.
    const QTime times[] = {QTime(0, 0),          QTime(0, 0, 0, 1),      QTime(7, 50),
                           QTime(12, 0, 0, 500), QTime(23, 59, 59, 998), QTime(23, 59, 59, 999)};
    for (const QDate& date : dates) {
        for (const QTime& time : times) {
            const QDateTime original(date, time, Qt::LocalTime);
            SCOPED_TRACE(original.toString(Qt::ISODateWithMs).toStdString());
            const double dayCount = DayCountFromDateTime(original);
            EXPECT_EQ(DateTimeFromDayCount(dayCount), original);
            // The expected value is worked out without a day count: 29 December 1899, 07:50 is
            // -86400000 + 28200000 = -58200000.
            const qint64 msecs =
                QDate(1899, 12, 30).daysTo(date) * MsecsPerDay + time.msecsSinceStartOfDay();
            EXPECT_EQ(DayCountToMsecs(dayCount), msecs);
            EXPECT_EQ(MsecsToDayCount(msecs), dayCount);
        }
    }
}

TEST(DayCount, RandomMillisecondsSurviveBothConversions) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    QRandomGenerator random(20090305);
    const qint64 lowest = -693593LL * MsecsPerDay;      // 1 January 0001
    const qint64 highest = 2958466LL * MsecsPerDay - 1; // 31 December 9999 23:59:59.999
    for (int i = 0; i < 20000; ++i) {
        // The upper bound itself is not drawn; the round trip test above covers that last
        // millisecond.
        const qint64 msecs = random.bounded(lowest, highest);
        const double dayCount = MsecsToDayCount(msecs);
        ASSERT_EQ(DayCountToMsecs(dayCount), msecs) << "day count " << dayCount;
        ASSERT_EQ(DayCountToMsecs(DayCountFromDateTime(DateTimeFromDayCount(dayCount))), msecs);
    }
}

TEST(DayCount, MsecsAreAStraightScaleAcrossDayZero) {
    EXPECT_EQ(DayCountToMsecs(-1.25), -64'800'000);
    // One millisecond before day zero is the end of day -1, so its day count lies near -2, not
    // near 0.
    EXPECT_EQ(DateTimeFromDayCount(MsecsToDayCount(-1)), local(1899, 12, 29, 23, 59, 59, 999));
    EXPECT_EQ(DateTimeFromDayCount(MsecsToDayCount(0)), local(1899, 12, 30));
    EXPECT_EQ(DateTimeFromDayCount(MsecsToDayCount(1)), local(1899, 12, 30, 0, 0, 0, 1));
    // On 29 December 1899, 18:00 (-1.75) comes after 06:00 (-1.25) although the
    // day count is smaller: comparisons go through the straight scale.
    EXPECT_GT(DayCountToMsecs(-1.75), DayCountToMsecs(-1.25));
}

TEST(DayCount, ExactComparisonOfTimeWindows) {
    // 07:50 is exactly 08:00 minus ten minutes, whatever the fractions round to.
    const double start = DayCountFromDateTime(local(2009, 3, 5, 8));
    const double read = DayCountFromDateTime(local(2009, 3, 5, 7, 50));
    const double tenMinutes = 10.0 / 1440.0;
    EXPECT_EQ(DayCountToMsecs(read), DayCountToMsecs(start) - DayCountToMsecs(tenMinutes));
}

TEST(DayCount, RoundsToTheNearestMillisecond) {
    const double day = 39877.0;
    EXPECT_EQ(DateTimeFromDayCount(day + 0.4 / MsecsPerDay), local(2009, 3, 5));
    EXPECT_EQ(DateTimeFromDayCount(day + 0.6 / MsecsPerDay), local(2009, 3, 5, 0, 0, 0, 1));
    // A time that rounds up to 24:00 is midnight of the next day.
    EXPECT_EQ(DateTimeFromDayCount(day + 0.9999999999), local(2009, 3, 6));
    // Day -1 with a time that rounds to 24:00 moves on to day 0.
    EXPECT_EQ(DateTimeFromDayCount(-1.9999999999), local(1899, 12, 30));
}

TEST(DayCount, InvalidValues) {
    // An invalid date-time gives 0.0, the same as midnight of 30 December 1899, so callers cannot
    // tell them apart by the result.
    EXPECT_EQ(DayCountFromDateTime(QDateTime()), 0.0);
    EXPECT_FALSE(DateTimeFromDayCount(std::nan("")).isValid());
    EXPECT_FALSE(DateTimeFromDayCount(std::numeric_limits<double>::infinity()).isValid());
    EXPECT_FALSE(DateTimeFromDayCount(2958466.0).isValid()); // 1 January 10000
    EXPECT_FALSE(DateTimeFromDayCount(-693594.0).isValid()); // 31 December of year 0
    // Here NaN gives 0, with no sign of failure.
    EXPECT_EQ(DayCountToMsecs(std::nan("")), 0);
    // The values between -1 and 0 name 30 December 1899, like the old convention.
    EXPECT_EQ(DateTimeFromDayCount(-0.25), local(1899, 12, 30, 6));
}

} // namespace
