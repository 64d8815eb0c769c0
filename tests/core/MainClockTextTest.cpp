#include "core/MainClockText.h"
#include "core/Clock.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

// The label reads the program's clock; the format itself is covered with the
// other Turkish patterns.
TEST(MainClockText, ShowsTheTimeOfTheProgramsClock) {
    FixedClock newYear(QDateTime(QDate(2010, 1, 1), QTime(0, 0, 0), Qt::LocalTime));
    setAppClock(&newYear);
    EXPECT_EQ(mainClockText(appClock()), "01.Ocak.2010 00:00:00 Cuma");
    newYear.set(QDateTime(QDate(2008, 5, 14), QTime(10, 22, 5), Qt::LocalTime));
    EXPECT_EQ(mainClockText(appClock()), "14.Mayıs.2008 10:22:05 Çarşamba");
    setAppClock(nullptr);
}
