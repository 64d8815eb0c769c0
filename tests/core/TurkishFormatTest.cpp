/*
 * Pins down the exact Turkish texts for dates, times and numbers, and the reading of date texts
 * back into values. Most tests walk a table of input and expected text, so a new rule is usually
 * one more row. Date inputs come from local(), which builds them in the machine's own time zone.
 * One test changes the process-wide default locale to show that the texts ignore it, and sets it
 * to the C locale at its end for the tests that follow.
 */
#include "core/TurkishFormat.h"
#include "core/DayCount.h"

#include "QtPrinters.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The time defaults to midnight, which matters to the callers: dateTimeText leaves the time out at
// exactly midnight, so local(2009, 3, 5) is the date-only case.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

// Both texts are UTF-8 bytes and go through QString::fromUtf8 before they are compared.
struct PatternCase {
    const char* pattern;
    QDateTime dateTime;
    const char* expected;
};

TEST(TurkishFormat, DateTimePatterns) {
    const QDateTime wednesday = local(2008, 5, 14, 10, 22, 5, 7);
    const QDateTime morning = local(2009, 3, 5, 4, 7, 9);
    // A slash in the pattern comes out as a dot, and letters count in either case. Quoted text is
    // copied as it stands, even when the quote never closes. In "mm hh:mm" the first mm is the
    // month, 03, and the second the minutes, 07. Half a second past midnight still counts as
    // midnight for "c", so the date stands alone.
    const PatternCase cases[] = {
        {"dd/mmmm/yyyy hh:nn:ss dddd", wednesday, "14.Mayıs.2008 10:22:05 Çarşamba"},
        {"dd/mmmm/yyyy hh:nn:ss dddd", local(2010, 1, 1), "01.Ocak.2010 00:00:00 Cuma"},
        {"ddd", wednesday, "Çrş"},
        {"yyyy", wednesday, "2008"},
        {"yy", local(2009, 1, 1), "09"},
        {"d/m/yy h:n:s", morning, "5.3.09 4:7:9"},
        {"dd/mm/yyyy hh:nn:ss", morning, "05.03.2009 04:07:09"},
        {"mmm", wednesday, "May"},
        {"mmm", local(2008, 2, 1), "Şub"},
        {"mmm", local(2008, 8, 1), "Ağu"},
        // "m" right after an h means minutes; after anything else the month.
        {"hh:mm", morning, "04:07"},
        {"h mm", morning, "4 07"},
        {"mm hh:mm", morning, "03 04:07"},
        {"hh:nn dd/mm", morning, "04:07 05.03"},
        {"DD/MM/YYYY HH:NN", morning, "05.03.2009 04:07"},
        {"yyyymmdd_hhnnss", morning, "20090305_040709"},
        {"yyyyddmm_hhnnss", morning, "20090503_040709"},
        {"z zzz", wednesday, "7 007"},
        {"t|tt", morning, "04:07|04:07:09"},
        {"ddddd", morning, "05.03.2009"},
        {"dddddd", morning, "05.03.2009 04:07:09"},
        {"c", local(2009, 3, 5, 0, 0, 0, 500), "05.03.2009"},
        {"\"dd/mm\" dd 'hh:nn' x-", morning, "dd/mm 05 hh:nn x-"},
        {"'unterminated dd", morning, "unterminated dd"},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(TurkishFormat::format(QString::fromUtf8(c.pattern), c.dateTime),
                  QString::fromUtf8(c.expected));
    }
}

TEST(TurkishFormat, DayAndMonthNamesCoverTheWholeWeekAndYear) {
    // The lists start with Sunday because the loop does: i = 3 is 14 May 2008, so "Çarşamba" has
    // to stand at index 3.
    const QStringList longDays{"Pazar",    "Pazartesi", "Salı",     "Çarşamba",
                               "Perşembe", "Cuma",      "Cumartesi"};
    const QStringList shortDays{"Pzr", "Pts", "Sal", "Çrş", "Per", "Cum", "Cmt"};
    for (int i = 0; i < 7; ++i) { // 11 May 2008 was a Sunday
        const QDateTime day = local(2008, 5, 11 + i);
        EXPECT_EQ(TurkishFormat::format(QStringLiteral("dddd"), day), longDays[i]);
        EXPECT_EQ(TurkishFormat::format(QStringLiteral("ddd"), day), shortDays[i]);
    }
    const QStringList months{"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                             "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
    const QStringList shortMonths{"Oca", "Şub", "Mar", "Nis", "May", "Haz",
                                  "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(TurkishFormat::format(QStringLiteral("mmmm"), local(2009, m, 1)), months[m - 1]);
        EXPECT_EQ(TurkishFormat::format(QStringLiteral("mmm"), local(2009, m, 1)),
                  shortMonths[m - 1]);
    }
}

// The time is left out at exactly midnight and comes back with the first second. Milliseconds are
// cut, not rounded: 23:59:59.999 stays on 5 March instead of turning into the next day. A day
// count that falls 1e-10 of a day, about 9 microseconds, short of 14:07 still prints 14:07:00.
TEST(TurkishFormat, StandardDateAndDateTimeTexts) {
    EXPECT_EQ(TurkishFormat::dateTimeText(local(2009, 3, 5, 14, 7)), "05.03.2009 14:07:00");
    EXPECT_EQ(TurkishFormat::dateTimeText(local(2009, 3, 5)), "05.03.2009");
    EXPECT_EQ(TurkishFormat::dateTimeText(local(2009, 3, 5, 0, 0, 1)), "05.03.2009 00:00:01");
    EXPECT_EQ(TurkishFormat::dateTimeText(local(2009, 3, 5, 23, 59, 59, 999)),
              "05.03.2009 23:59:59");
    EXPECT_EQ(TurkishFormat::dateText(local(2009, 3, 5, 14, 7)), "05.03.2009");
    EXPECT_EQ(TurkishFormat::dateText(QDate(2010, 12, 31)), "31.12.2010");

    // The same texts must come from a day count, a double whose whole part is the day and whose
    // fraction is the time; 39877 is 5 March 2009.
    const double march5 = DayCountFromDateTime(local(2009, 3, 5, 14, 7));
    EXPECT_EQ(TurkishFormat::dateTimeText(march5), "05.03.2009 14:07:00");
    EXPECT_EQ(TurkishFormat::dateTimeText(39877.0), "05.03.2009");
    EXPECT_EQ(TurkishFormat::dateText(march5), "05.03.2009");
    // Below zero the fraction still runs forward in time: day -1 is 29 December 1899, and .25 of a
    // day after its midnight is 06:00.
    EXPECT_EQ(TurkishFormat::dateTimeText(-1.25), "29.12.1899 06:00:00");
    // Formatting goes through the millisecond, not through truncated fractions.
    EXPECT_EQ(TurkishFormat::dateTimeText(39877.0 + 14.0 / 24 + 7.0 / 1440 - 1e-10),
              "05.03.2009 14:07:00");
    // A value that is no date gives an empty text, not an error.
    EXPECT_EQ(TurkishFormat::dateTimeText(std::nan("")), "");
    EXPECT_EQ(TurkishFormat::dateTimeText(QDateTime()), "");
}

TEST(TurkishFormat, TextsDoNotDependOnTheMachineLocale) {
    const QDateTime wednesday = local(2008, 5, 14, 10, 22, 5);
    // These defaults differ from Turkish in decimal sign, day names or both, so a formatter that
    // asked the default locale would fail in at least one round.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        EXPECT_EQ(TurkishFormat::format(QStringLiteral("dd/mmm/yyyy hh:nn dddd"), wednesday),
                  "14.May.2008 10:22 Çarşamba");
        EXPECT_EQ(TurkishFormat::number(1.5), "1,5");
        EXPECT_EQ(TurkishFormat::number(QStringLiteral("#,##0.00"), 1234.5), "1.234,50");
    }
    // This call does change the default locale, so plain QLocale() writes the decimal comma from
    // here on.
    ApplyTurkishFormatSettings();
    EXPECT_EQ(QLocale().decimalPoint(), ",");
    EXPECT_EQ(QLocale().toString(1.5), "1,5");
    // The default belongs to the whole process; left Turkish, it would reach the tests that run
    // later.
    QLocale::setDefault(QLocale::c());
}

struct NumberCase {
    double value;
    const char* expected;
};

TEST(TurkishFormat, Numbers) {
    // Numbers carry up to 15 significant digits, which turns 0.1 + 0.2 into 0,3 and ends 2/3 in a
    // rounded 7. From 1e15 on the exponent form takes over, while the 15 digits of 123456789012345
    // are still written out. On the small side 0.00001 stays plain and -1.5e-6 gets an exponent.
    // Negative zero loses its sign.
    const NumberCase cases[] = {
        {1.5, "1,5"},
        {42, "42"},
        {-0.25, "-0,25"},
        {0, "0"},
        {-0.0, "0"},
        {1234567, "1234567"},
        {0.1 + 0.2, "0,3"},
        {2.0 / 3.0, "0,666666666666667"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {-1.5e-6, "-1,5E-6"},
        {0.00001, "0,00001"},
        {100.25, "100,25"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(TurkishFormat::number(c.value), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(TurkishFormat::number(std::nan("")), "NAN");
    EXPECT_EQ(TurkishFormat::number(-std::numeric_limits<double>::infinity()), "-INF");
}

struct NumberPatternCase {
    const char* pattern;
    double value;
    const char* expected;
};

TEST(TurkishFormat, NumberPatterns) {
    // In a pattern the comma groups and the point is the decimal sign; the output swaps them. A 0
    // forces a digit and a # shows one where needed, so 0.04 under "#.##" has nothing before its
    // comma. Extra decimals are rounded: 1234.567 ends in ,57, and -0.4 under "0" becomes 0
    // without a minus. Whole digits beyond the placeholders are kept, as 1e9 shows.
    const NumberPatternCase cases[] = {
        {"###,###,###", 1234567, "1.234.567"},
        {"###,###,###", 999, "999"},
        {"###,###,###", 1000, "1.000"},
        {"###,###,###", -1234, "-1.234"},
        {"###,###,###", 0, ""}, // every digit optional: nothing to show
        {"#,##0", 0, "0"},
        {"0.00", 3.14159, "3,14"},
        {"0.00", 2.5, "2,50"},
        {"#,##0.0#", 1234.5, "1.234,5"},
        {"#,##0.0#", 1234.567, "1.234,57"},
        {"#.##", 0.04, ",04"},
        {"000", 7, "007"},
        {"0", -0.4, "0"},
        {"0", 1e9, "1000000000"},
        {"0.0 'km'", 12.34, "12,3 km"},
        {"\"Toplam: \"0", 7, "Toplam: 7"},
        {"'yok'", 5, "yok"},
    };
    for (const NumberPatternCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(TurkishFormat::number(QString::fromUtf8(c.pattern), c.value),
                  QString::fromUtf8(c.expected));
    }
}

TEST(TurkishFormat, ParsesTheDateTimeTexts) {
    struct Case {
        const char* text;
        QDateTime expected; // invalid: refused
    };
    // Day comes first, with dots or slashes, and spaces around the text are ignored. The time and
    // its seconds may be missing. Refused are a day that does not exist (2009 is no leap year),
    // hour 24, a two-digit year, year-first order and an empty text.
    const Case cases[] = {
        {"05.03.2009", local(2009, 3, 5)},
        {"5.3.2009 14:07", local(2009, 3, 5, 14, 7)},
        {" 05/03/2009 14:07:09 ", local(2009, 3, 5, 14, 7, 9)},
        {"31.12.2009 23:59:59", local(2009, 12, 31, 23, 59, 59)},
        {"29.02.2009", QDateTime()},
        {"05.03.2009 24:00", QDateTime()},
        {"05.03.09", QDateTime()},
        {"2009-03-05", QDateTime()},
        {"", QDateTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QDateTime parsed;
        EXPECT_EQ(TurkishFormat::parseDateTime(QString::fromUtf8(c.text), parsed),
                  c.expected.isValid());
        // After a refusal just the false result counts; what is left in parsed is not checked.
        if (c.expected.isValid()) {
            EXPECT_EQ(parsed, c.expected);
            EXPECT_EQ(TurkishFormat::dateTimeText(parsed), TurkishFormat::dateTimeText(c.expected));
        }
    }
}

} // namespace
