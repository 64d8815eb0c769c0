#pragma once

#include <QChar>
#include <QString>

// Text rules of Turkish that Qt's locale-free functions get wrong, and the
// literal form of a text inside an SQL LIKE pattern.
class TurkishText {
public:
    // Upper case by the Turkish rules: i has the capital İ and dotless ı the capital I.
    static QString upper(const QString& text);
    // Whether `text` contains `part` anywhere, without regard to case by the
    // Turkish rules ("şehir" is found in "ŞEHİR"); an empty part is found everywhere.
    static bool containsIgnoringCase(const QString& text, const QString& part);
    // A loose form for matching names typed on keyboards without Turkish letters:
    // lower case, the Turkish letters as their plain Latin ones (ç c, ğ g, ı and İ
    // i, ö o, ş s, ü u), spaces at either end removed. "AÇIKLAMA", "Açıklama" and
    // "aciklama" are one name.
    static QString folded(const QString& text);
    // `text` with the LIKE wildcards % and _ and the escape character itself
    // preceded by `escape`, so that the pattern matches the text literally; used
    // with "LIKE ? ESCAPE '<escape>'".
    static QString likeLiteral(const QString& text, QChar escape = QLatin1Char('\\'));
    // A LIKE pattern matching every text that contains `text` literally.
    static QString likeContaining(const QString& text, QChar escape = QLatin1Char('\\'));
};
