/*
 * Turns typed text into a date or moment in two stages: a fixed-width pattern checks the shape,
 * then Qt checks that the numbers make a real date and time.
 */
#include "CliDateTime.h"

#include <QRegularExpression>

QString CliDateTime::shapes() {
    return QStringLiteral("gg.aa.yyyy veya gg.aa.yyyy ss:dd:ss");
}

QString CliDateTime::fullShape() {
    return QStringLiteral("gg.aa.yyyy ss:dd:ss");
}

std::optional<QDateTime> CliDateTime::parse(const QString& text, bool requireTime) {
    static const QRegularExpression shape(
        QStringLiteral(R"(^(\d{2})\.(\d{2})\.(\d{4})(?: (\d{2}):(\d{2}):(\d{2}))?$)"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch() || (requireTime && match.captured(4).isEmpty()))
        return std::nullopt;
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(),
                     match.captured(1).toInt());
    // For a date alone, groups 4 to 6 are empty and toInt() gives 0 for each, so the time becomes
    // 00:00:00.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(),
                     match.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

std::optional<QDate> CliDateTime::day(const QString& text) {
    const std::optional<QDateTime> parsed = parse(text);
    // The pattern allows a space only before a time, so this also refuses an explicit 00:00:00.
    if (!parsed || text.contains(u' '))
        return std::nullopt;
    return parsed->date();
}
