/*
 * Checks upper-casing, searching, LIKE patterns and name folding under Turkish letter rules, where
 * i pairs with İ and ı with I. Searching keeps the two pairs apart, while folding deliberately
 * merges them.
 */
#include "core/TurkishText.h"

#include <gtest/gtest.h>

namespace {

TEST(TurkishText, UpperCasesDottedAndDotlessIByTheTurkishRules) {
    EXPECT_EQ(TurkishText::upper(QStringLiteral("istanbul ılgaz şehir çğöü")),
              QStringLiteral("İSTANBUL ILGAZ ŞEHİR ÇĞÖÜ"));
    EXPECT_EQ(TurkishText::upper(QStringLiteral("İI")), QStringLiteral("İI"));
}

struct ContainsCase {
    const char* text;
    const char* part;
    bool found;
};

TEST(TurkishText, ContainsIgnoresCaseByTheTurkishRules) {
    const ContainsCase cases[] = {
        {"ŞEHİR MERKEZİ", "şehir", true},
        {"Kapı", "KAPI", true},
        {"KAPI", "kapi", false}, // dotted i is another letter than I
        {"Bina", "BİN", true},
        {"Bina", "BIN", false},
        {"abc", "", true},
        {"", "a", false},
    };
    for (const ContainsCase& c : cases) {
        EXPECT_EQ(
            TurkishText::containsIgnoringCase(QString::fromUtf8(c.text), QString::fromUtf8(c.part)),
            c.found)
            << c.text << " / " << c.part;
    }
}

TEST(TurkishText, LikePatternsTakeWildcardsAndTheEscapeLiterally) {
    // The escape character must itself be escaped. With '!' chosen, "a!%" becomes a, then !! for
    // the mark, then !% for the wildcard.
    EXPECT_EQ(TurkishText::likeLiteral(QStringLiteral("100%_a\\b")),
              QStringLiteral("100\\%\\_a\\\\b"));
    EXPECT_EQ(TurkishText::likeLiteral(QStringLiteral("a!%"), QLatin1Char('!')),
              QStringLiteral("a!!!%"));
    // The apostrophe passes unchanged: this escapes for LIKE, not for an SQL string literal.
    EXPECT_EQ(TurkishText::likeContaining(QStringLiteral("o'_")), QStringLiteral("%o'\\_%"));
    // An empty search gives a pattern that matches any text.
    EXPECT_EQ(TurkishText::likeContaining(QString()), QStringLiteral("%%"));
}

TEST(TurkishText, FoldedMakesOneNameOfEverySpellingWithOrWithoutTurkishLetters) {
    // Folding trims, lower-cases and drops the Turkish marks, so "İSİM" and "Isim" meet in "isim".
    const char* spellings[][2] = {
        {"AÇIKLAMA", "aciklama"},
        {"Açıklama", "aciklama"},
        {" aciklama ", "aciklama"},
        {"İSİM", "isim"},
        {"Isim", "isim"},
        {"ŞOFÖR ĞÜ", "sofor gu"},
        {"Güvenlik Görevlisi", "guvenlik gorevlisi"},
        {"TÜR", "tur"},
    };
    for (const auto& [spelling, folded] : spellings)
        EXPECT_EQ(TurkishText::folded(QString::fromUtf8(spelling)), QString::fromUtf8(folded))
            << spelling;
}

} // namespace
