#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

// The program's Turkish date, time and number texts, made by our own code so that
// the machine's locale never changes a text that is shown, printed or put into SQL.
//
// Date-time patterns (letters in either case):
//   d dd          day of the month, without / with a leading zero
//   ddd dddd      short / long day name ("Çrş", "Çarşamba")
//   ddddd dddddd  short date ("dd.mm.yyyy") / long date ("dd.mm.yyyy hh:nn:ss")
//   m mm          month, without / with a leading zero; minutes when the letter
//                 before it was an h (so "hh:mm" shows minutes)
//   mmm mmmm      short / long month name ("May", "Mayıs")
//   yy yyyy       year in two / four digits (one or two y: two digits)
//   h hh n nn s ss  hours (0-23), minutes, seconds without / with a leading zero
//   z zzz         milliseconds without / with leading zeros
//   t tt          short time ("hh:nn") / long time ("hh:nn:ss")
//   c             short date, then " " and the long time unless the time shown
//                 (hours, minutes, seconds) is 00:00:00
//   /  :          the date separator "." / the time separator ":"
//   "..." '...'   literal text
// Every other character is copied as it is. There is no 12-hour clock: Turkish
// texts use 0-23.
//
// The short month names are the first three letters of the long ones ("Oca",
// "Şub", ... "Ara"), which are also the usual Turkish abbreviations: fixed in the
// program so that no machine setting (an English system, a C locale) can change a
// report.
//
// Day counts are turned into a date and a time rounded to the nearest millisecond
// (see DayCount.h) before formatting; milliseconds show only through z/zzz.
class TurkishFormat {
public:
    static constexpr QChar DateSeparator = u'.';
    static constexpr QChar TimeSeparator = u':';
    static constexpr QChar DecimalSeparator = u',';
    static constexpr QChar ThousandSeparator = u'.';

    static QString shortDateFormat() { return QStringLiteral("dd/mm/yyyy"); }
    static QString longDateFormat() { return QStringLiteral("dd/mm/yyyy hh:nn:ss"); }
    static QString shortTimeFormat() { return QStringLiteral("hh:nn"); }
    static QString longTimeFormat() { return QStringLiteral("hh:nn:ss"); }

    // Sunday first, like the program's tables (index with dayOfWeek() % 7).
    static const QStringList& longDayNames();
    static const QStringList& shortDayNames();
    // January first.
    static const QStringList& longMonthNames();
    static const QStringList& shortMonthNames();

    // An invalid date-time or day count gives the empty text.
    static QString format(const QString& pattern, const QDateTime& dateTime);
    static QString format(const QString& pattern, double dayCount);
    static QString format(const QString& pattern, const QDate& date, const QTime& time);

    // "dd.mm.yyyy hh:nn:ss", or "dd.mm.yyyy" alone when the time shown is 00:00:00.
    static QString dateTimeText(const QDateTime& dateTime);
    static QString dateTimeText(double dayCount);
    // "dd.mm.yyyy".
    static QString dateText(const QDateTime& dateTime);
    static QString dateText(double dayCount);
    static QString dateText(const QDate& date);

    // A number as the program shows it by default: up to 15 significant digits,
    // decimal comma, no thousands separator, no decimals for whole numbers ("1,5",
    // "42", "-0,25"); scientific from 10^15 up and below 0,00001 ("1E20", "1,5E-6").
    static QString number(double value);
    // A number after a digit pattern: "0" a digit always shown, "#" a digit shown
    // only when significant, "." the place of the decimal comma, "," anywhere asks
    // for thousands separators ("."), quoted text is literal. Text before the first
    // and after the last placeholder is kept around the number; text between
    // placeholders is not supported and left out. "###,###,###" gives "1.234.567"
    // for 1234567 and the empty text for 0; "0.00" gives "3,14" for 3.14159.
    static QString number(const QString& pattern, double value);

    // Reads "dd.mm.yyyy", "dd.mm.yyyy hh:nn" or "dd.mm.yyyy hh:nn:ss" (days, months
    // and hours may have one digit, "/" may stand for "."); false for anything else,
    // including dates and times that do not exist.
    static bool parseDateTime(const QString& text, QDateTime& result);
};

// The process-wide settings: Qt's own widgets (spin boxes, date edits) show
// Turkish texts with the decimal comma. Our formatter does not depend on it.
void ApplyTurkishFormatSettings();
