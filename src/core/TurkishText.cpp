#include "TurkishText.h"

QString TurkishText::upper(const QString& text) {
    QString result = text;
    result.replace(QChar(u'i'), QChar(u'\u0130'));
    result.replace(QChar(u'\u0131'), QChar(u'I'));
    return result.toUpper();
}

bool TurkishText::containsIgnoringCase(const QString& text, const QString& part) {
    return upper(text).contains(upper(part));
}

QString TurkishText::likeLiteral(const QString& text, QChar escape) {
    QString result;
    result.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == escape)
            result.append(escape);
        result.append(c);
    }
    return result;
}

QString TurkishText::likeContaining(const QString& text, QChar escape) {
    return QLatin1Char('%') + likeLiteral(text, escape) + QLatin1Char('%');
}
