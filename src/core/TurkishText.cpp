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

namespace {

// The small Turkish letters and, at the same place, their plain Latin ones.
const QString turkishLetters = QStringLiteral("çğıöşü");
const QString plainLetters = QStringLiteral("cgiosu");

QChar plainLetter(QChar letter) {
    const qsizetype at = turkishLetters.indexOf(letter);
    return at < 0 ? letter : plainLetters.at(at);
}

} // namespace

// Lower case first, the Turkish way (I to ı, İ to i, by hand: Qt's toLower makes
// İ an i with a combining dot), so every capital lands on the small letter that is
// then made plain.
QString TurkishText::folded(const QString& text) {
    QString result = text.trimmed();
    result.replace(QChar(u'I'), QChar(u'ı'));
    result.replace(QChar(u'İ'), QChar(u'i'));
    result = result.toLower();
    for (QChar& letter : result)
        letter = plainLetter(letter);
    return result;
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
