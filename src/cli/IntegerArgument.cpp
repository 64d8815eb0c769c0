/*
 * Reads whole numbers typed by the user, writing the reason to stderr when it returns no value;
 * readInt() narrows what read() accepted.
 */
#include "IntegerArgument.h"

#include <QRegularExpression>

#include <limits>

std::optional<qint64> IntegerArgument::read(CliContext& context, const QString& label,
                                            const QString& text) {
    // toLongLong() alone would also take surrounding blanks, as in " 12 ", so the pattern must
    // match too.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    if (ok && wholeNumber.match(text).hasMatch())
        return value;
    context.err << label << " bir tam sayı olmalıdır ('" << text << "' yazıldı)." << Qt::endl;
    return std::nullopt;
}

std::optional<int> IntegerArgument::readInt(CliContext& context, const QString& label,
                                            const QString& text) {
    const std::optional<qint64> value = read(context, label, text);
    if (!value)
        return std::nullopt;
    // The range is tested before the cast: 2147483648 fits a qint64 but not an int, and is refused
    // instead of wrapping.
    if (*value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max())
        return int(*value);
    context.err << label << " çok büyük ('" << text << "' yazıldı)." << Qt::endl;
    return std::nullopt;
}
