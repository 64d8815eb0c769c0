/*
 * Builds Turkish date, time and number texts from patterns, and reads date-times back. The
 * functions that write dates end in the format overload taking a date and a time, which runs a
 * DatePatternWriter over the pattern; the writer calls itself for letters that stand for a whole
 * pattern, such as "c". Numbers go two ways: without a pattern the text is cut from 15 significant
 * digits, with one a NumberPattern is parsed first and the rounded value is fitted into it.
 */
#include "TurkishFormat.h"

#include "DayCount.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Changes only a to z, so pattern letters compare without regard to case and no locale rule for i
// comes in.
QChar upper(QChar c) {
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c;
}

// Writes a date-time pattern. Letters are read in runs of the same letter; the
// previous letter decides whether "m" means the month or the minutes.
class DatePatternWriter {
public:
    DatePatternWriter(const QDate& date, const QTime& time) : date_(date), time_(time) {}

    void write(QStringView pattern) {
        qsizetype i = 0;
        while (i < pattern.size()) {
            const QChar c = pattern[i];
            if (c == u'"' || c == u'\'') {
                // Without a closing quote the rest of the pattern is literal text, and i then
                // lands beyond the end, which stops the loop.
                const qsizetype close = pattern.indexOf(c, i + 1);
                const qsizetype end = close < 0 ? pattern.size() : close;
                out_ += pattern.mid(i + 1, end - i - 1);
                i = end + 1;
            } else if (isAsciiLetter(c)) {
                qsizetype count = 1;
                while (i + count < pattern.size() && upper(pattern[i + count]) == upper(c))
                    ++count;
                // The cap keeps the narrowing to int harmless and changes no output, since the
                // longest run with a meaning of its own is six d's. Unknown letters are copied
                // from the run itself, at full length.
                writeLetter(upper(c), int(std::min<qsizetype>(count, 9)), pattern.mid(i, count));
                i += count;
            } else {
                out_ += c == u'/'   ? TurkishFormat::DateSeparator
                        : c == u':' ? TurkishFormat::TimeSeparator
                                    : c;
                ++i;
            }
        }
    }

    QString result() const { return out_; }

private:
    void writeLetter(QChar letter, int count, QStringView run) {
        // Separators and quoted text leave lastLetter_ alone, so in "hh:mm" the m run still sees H
        // and becomes minutes. It is then remembered as N, so in "hh:mm mm" the second m run is
        // the month again.
        if (letter == u'M' && lastLetter_ == u'H')
            letter = u'N';
        lastLetter_ = letter;
        switch (letter.unicode()) {
        case u'D':
            writeDay(count);
            break;
        case u'M':
            writeMonth(count);
            break;
        case u'Y':
            out_ += count <= 2 ? twoDigits(date_.year() % 100)
                               : QStringLiteral("%1").arg(date_.year(), 4, 10, QLatin1Char('0'));
            break;
        case u'H':
            writeNumber(time_.hour(), count);
            break;
        case u'N':
            writeNumber(time_.minute(), count);
            break;
        case u'S':
            writeNumber(time_.second(), count);
            break;
        case u'Z':
            out_ += count >= 3 ? QStringLiteral("%1").arg(time_.msec(), 3, 10, QLatin1Char('0'))
                               : QString::number(time_.msec());
            break;
        case u'T':
            // The nested call appends to the same out_. The recursion ends because the standard
            // formats contain no t, c or run of five d's; adding one of these to them could make
            // it endless.
            write(count == 1 ? TurkishFormat::shortTimeFormat() : TurkishFormat::longTimeFormat());
            break;
        case u'C':
            writeDateAndTime();
            break;
        default:
            out_ += run;
        }
    }

    void writeNumber(int value, int count) {
        out_ += count == 1 ? QString::number(value) : twoDigits(value);
    }

    void writeDay(int count) {
        // QDate counts Monday as 1 and Sunday as 7, so the remainder moves Sunday to index 0 and
        // leaves the other days in place.
        const int weekday = date_.dayOfWeek() % 7; // Sunday first
        if (count <= 2)
            writeNumber(date_.day(), count);
        else if (count == 3)
            out_ += TurkishFormat::shortDayNames().at(weekday);
        else if (count == 4)
            out_ += TurkishFormat::longDayNames().at(weekday);
        else
            write(count == 5 ? TurkishFormat::shortDateFormat() : TurkishFormat::longDateFormat());
    }

    void writeMonth(int count) {
        if (count <= 2)
            writeNumber(date_.month(), count);
        else if (count == 3)
            out_ += TurkishFormat::shortMonthNames().at(date_.month() - 1);
        else
            out_ += TurkishFormat::longMonthNames().at(date_.month() - 1);
    }

    void writeDateAndTime() {
        write(TurkishFormat::shortDateFormat());
        // Milliseconds are not looked at: 00:00:00.500 still gives the date alone.
        if (time_.hour() != 0 || time_.minute() != 0 || time_.second() != 0) {
            out_ += u' ';
            write(TurkishFormat::longTimeFormat());
        }
    }

    QDate date_;
    QTime time_;
    QString out_;
    QChar lastLetter_;
};

// A digit pattern of TurkishFormat::number, read once.
struct NumberPattern {
    QString prefix;
    QString suffix;
    // Counts the integer placeholders from the first "0" on, including any "#" after it: "#,##0"
    // gives 1, "0##" gives 3.
    int minIntegerDigits = 0;
    // The position of the last "0" after the point: "0.0#" gives 1 with a maximum of 2, "0.#0"
    // gives 2.
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    // Set by "," and "." as well as by "0" and "#". While it is false the whole pattern is literal
    // text, kept in prefix.
    bool hasPlaceholder = false;

    explicit NumberPattern(QStringView pattern) {
        bool inDecimals = false;
        bool zeroSeen = false;
        QString pendingText;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QChar c = pattern[i];
            if (c == u'"' || c == u'\'') {
                const qsizetype close = pattern.indexOf(c, i + 1);
                const qsizetype end = close < 0 ? pattern.size() : close;
                pendingText += pattern.mid(i + 1, end - i - 1);
                // The loop's own ++i steps over the closing quote.
                i = end;
                continue;
            }
            if (c != u'0' && c != u'#' && c != u'.' && c != u',') {
                pendingText += c;
                continue;
            }
            if (!hasPlaceholder)
                prefix = pendingText;
            // Text gathered since the last placeholder is dropped here unless it was just taken as
            // the prefix. For "a0b0c" the prefix is "a", "b" is lost, and "c" is left over to
            // become the suffix.
            pendingText.clear();
            hasPlaceholder = true;
            if (c == u',') {
                grouping = true;
            } else if (c == u'.') {
                inDecimals = true;
            } else if (inDecimals) {
                ++maxDecimals;
                if (c == u'0')
                    minDecimals = maxDecimals;
            } else {
                zeroSeen = zeroSeen || c == u'0';
                if (zeroSeen)
                    ++minIntegerDigits;
            }
        }
        if (hasPlaceholder)
            suffix = pendingText;
        else
            prefix = pendingText;
    }
};

QString groupThousands(const QString& digits) {
    QString grouped = digits;
    // Works from the right so that an insertion does not shift the places still to come: "1234567"
    // gets a separator at 4, then at 1. The test pos > 0 keeps one from being put in front of
    // "123".
    for (qsizetype pos = grouped.size() - 3; pos > 0; pos -= 3)
        grouped.insert(pos, TurkishFormat::ThousandSeparator);
    return grouped;
}

// A negative count gives the empty text, so callers can pass a difference without checking it.
QString zeros(qsizetype count) {
    return QString(std::max<qsizetype>(count, 0), u'0');
}

} // namespace

const QStringList& TurkishFormat::longDayNames() {
    static const QStringList names{QStringLiteral("Pazar"),    QStringLiteral("Pazartesi"),
                                   QStringLiteral("Salı"),     QStringLiteral("Çarşamba"),
                                   QStringLiteral("Perşembe"), QStringLiteral("Cuma"),
                                   QStringLiteral("Cumartesi")};
    return names;
}

// Several of these, such as "Pzr" for "Pazar", are not the first three letters of the long name,
// so they cannot be cut from the long list as the months are.
const QStringList& TurkishFormat::shortDayNames() {
    static const QStringList names{
        QStringLiteral("Pzr"), QStringLiteral("Pts"), QStringLiteral("Sal"), QStringLiteral("Çrş"),
        QStringLiteral("Per"), QStringLiteral("Cum"), QStringLiteral("Cmt")};
    return names;
}

const QStringList& TurkishFormat::longMonthNames() {
    static const QStringList names{
        QStringLiteral("Ocak"),   QStringLiteral("Şubat"),   QStringLiteral("Mart"),
        QStringLiteral("Nisan"),  QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
        QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
        QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
    return names;
}

const QStringList& TurkishFormat::shortMonthNames() {
    static const QStringList names = [] {
        QStringList shortNames;
        for (const QString& name : longMonthNames())
            shortNames.append(name.left(3));
        return shortNames;
    }();
    return names;
}

QString TurkishFormat::format(const QString& pattern, const QDate& date, const QTime& time) {
    if (!date.isValid())
        return {};
    // An invalid time counts as midnight, so the pattern "c" then gives the date alone.
    DatePatternWriter writer(date, time.isValid() ? time : QTime(0, 0));
    writer.write(pattern);
    return writer.result();
}

QString TurkishFormat::format(const QString& pattern, const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return {};
    return format(pattern, dateTime.date(), dateTime.time());
}

QString TurkishFormat::format(const QString& pattern, double dayCount) {
    return format(pattern, DateFromDayCount(dayCount), TimeFromDayCount(dayCount));
}

QString TurkishFormat::dateTimeText(const QDateTime& dateTime) {
    return format(QStringLiteral("c"), dateTime);
}

QString TurkishFormat::dateTimeText(double dayCount) {
    return format(QStringLiteral("c"), dayCount);
}

QString TurkishFormat::dateText(const QDateTime& dateTime) {
    return format(shortDateFormat(), dateTime);
}

QString TurkishFormat::dateText(double dayCount) {
    return format(shortDateFormat(), dayCount);
}

QString TurkishFormat::dateText(const QDate& date) {
    return format(shortDateFormat(), date, QTime(0, 0));
}

QString TurkishFormat::number(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero also compares equal to 0 and so gets no sign.
    if (value == 0)
        return QStringLiteral("0");
    // 15 significant digits; the decimal exponent decides between plain and scientific.
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    const int exponent = QStringView(scientific).mid(e + 1).toInt();
    // For 1234.5 the scientific text is "1.23450000000000e+03": the exponent is 3 and the digits,
    // without point and trailing zeros, are "12345".
    QString digits = scientific.left(e).remove(u'.');
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString text;
    // The exponent is that of the rounded value: 999999999999999.9 rounds up to 1 with exponent 15
    // and gives "1E15". Below that limit the 15 digits are enough to fill the integer part.
    if (exponent >= 15 || exponent < -5) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += DecimalSeparator + digits.mid(1);
        text += u'E' + QString::number(exponent);
    } else if (exponent >= 0) {
        const qsizetype integerDigits = exponent + 1;
        // With fewer digits than integer places zeros are appended: 1200 has the digits "12" and
        // gets two. Otherwise the comma goes in between, "12345" with four integer places giving
        // "1234,5".
        text = digits.size() <= integerDigits
                   ? digits + zeros(integerDigits - digits.size())
                   : digits.left(integerDigits) + DecimalSeparator + digits.mid(integerDigits);
    } else {
        // For 0.00025 the exponent is -4, so three zeros go between the comma and "25".
        text = u'0' + QString(DecimalSeparator) + zeros(-exponent - 1) + digits;
    }
    return value < 0 ? u'-' + text : text;
}

QString TurkishFormat::number(const QString& pattern, double value) {
    // NaN and the infinities have no digits to lay out and get their fixed texts whatever the
    // pattern.
    if (pattern.isEmpty() || !std::isfinite(value))
        return number(value);
    const NumberPattern layout(pattern);
    if (!layout.hasPlaceholder)
        return layout.prefix;

    // Rounds to the most decimals the pattern allows, without the sign, which is decided once the
    // visible digits are known.
    const QString fixed = QString::number(std::fabs(value), 'f', layout.maxDecimals);
    const qsizetype point = fixed.indexOf(u'.');
    QString integerPart = point < 0 ? fixed : fixed.left(point);
    QString decimals = point < 0 ? QString() : fixed.mid(point + 1);
    // With "0.0#", 2.5 is first "2.50" and loses one zero, while 2 keeps one and ends as "2,0".
    while (decimals.size() > layout.minDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    // The zero before the point goes too, and only the padding below brings it back: 0.5 gives
    // ",5" with "#.0" and "0,5" with "0.0".
    while (integerPart.startsWith(u'0'))
        integerPart.remove(0, 1);
    integerPart = zeros(layout.minIntegerDigits - integerPart.size()) + integerPart;
    // Comes after the padding so that padded zeros are grouped too: 5 with "0,000" becomes "0005",
    // then "0.005".
    if (layout.grouping)
        integerPart = groupThousands(integerPart);

    QString digits = integerPart;
    if (!decimals.isEmpty())
        digits += DecimalSeparator + decimals;
    // A value that rounds to zero shows no minus: -0.004 with "0.00" gives "0,00".
    const bool showsNonZero =
        std::any_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    const QString sign = value < 0 && showsNonZero ? QStringLiteral("-") : QString();
    // The sign stands before the prefix: -5 with "x0" gives "-x5".
    return sign + layout.prefix + digits + layout.suffix;
}

// `result` is written only on success; after false it keeps its earlier value.
bool TurkishFormat::parseDateTime(const QString& text, QDateTime& result) {
    static const QRegularExpression shape(QStringLiteral(
        R"(^\s*(\d{1,2})[./](\d{1,2})[./](\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return false;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(),
                     match.captured(1).toInt());
    // Groups that did not take part in the match are empty and convert to 0, so a date alone gets
    // midnight and "hh:nn" gets zero seconds.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.captured(6).toInt());
    // The expression checks only the shape: "31.02.2024" matches it and is refused here.
    if (!date.isValid() || !time.isValid())
        return false;
    result = QDateTime(date, time, Qt::LocalTime);
    return true;
}

void ApplyTurkishFormatSettings() {
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
}
