/*
 * Checks the text's shape and counts its significant digits before converting it, so a number too
 * long for the cell is refused, not rounded.
 */
#include "SpreadsheetNumber.h"

#include <QRegularExpression>

std::optional<double> SpreadsheetNumber::of(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^-?(0|[1-9][0-9]*)(,[0-9]+)?$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    QString digits = text;
    digits.remove(QLatin1Char('-')).remove(QLatin1Char(','));
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1); // "0,25" has two significant digits
    if (digits.size() > kMaxDigits)
        return std::nullopt;
    return QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}
