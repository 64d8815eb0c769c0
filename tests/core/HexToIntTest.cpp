/*
 * Two tables pin down the conversion of hexadecimal text to a qint32: the first pairs texts with
 * the numbers they give, the second lists texts that must raise an AppError quoting the text.
 */
#include "core/HexToInt.h"

#include "core/AppError.h"

#include <gtest/gtest.h>

namespace {

struct HexCase {
    const char* text;
    qint32 expected;
};

TEST(HexToInt, ReadsHexadecimalTextsIn32BitArithmetic) {
    // An empty text gives 0 and is no error. Eight digits with the top bit set come out negative,
    // so 80000000 is -2147483648.
    const HexCase cases[] = {
        {"", 0},
        {"0", 0},
        {"1a", 26},
        {"1A", 26},
        {"aBcD", 0xABCD},
        {"0000000000FF", 255},
        {"000012345678", 0x12345678},
        // Only the last eight digits count: higher weights are 0 in 32 bits.
        {"123456789ABC", 0x56789ABC},
        {"7FFFFFFF", 2147483647},
        {"80000000", -2147483647 - 1},
        {"FFFFFFFF", -1},
        {"ffffffff", -1},
        {"1FFFFFFFF", -1},
        {"0000FFFFFFFE", -2},
    };
    for (const HexCase& c : cases)
        EXPECT_EQ(HexToInt(QString::fromLatin1(c.text)), c.expected) << "'" << c.text << "'";
}

TEST(HexToInt, OtherCharactersRaiseAConversionError) {
    for (const QString& text :
         {QStringLiteral("G"), QStringLiteral(" "), QStringLiteral("1 2"), QStringLiteral("12G4"),
          QStringLiteral("-1"), QStringLiteral("0x1F"), QStringLiteral("ı"),
          QStringLiteral("١٢")}) {
        try {
            HexToInt(text);
            // Reached when the call above returns normally; an AppError jumps past it to the
            // catch.
            ADD_FAILURE() << "no error for '" << text.toStdString() << "'";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("'%1' geçerli bir tamsayı değil.").arg(text));
        }
    }
}

} // namespace
