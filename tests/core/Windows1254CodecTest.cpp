/*
 * Checks the Windows-1254 codec in both directions, first on chosen letters, then on all 256 byte
 * values, and last against Qt's own codec if the build has one.
 */
#include "core/Windows1254Codec.h"

#include "QtPrinters.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

TEST(Windows1254Codec, DecodesTheTurkishLetters) {
    // "Şirket İşçi Ğğ ıöü" as the Windows program stored it.
    const QByteArray bytes("\xDE\x69rket \xDD\xFE\xE7i \xD0\xF0 \xFD\xF6\xFC");
    EXPECT_EQ(Windows1254Codec::decode(bytes), QStringLiteral("Şirket İşçi Ğğ ıöü"));
    EXPECT_EQ(Windows1254Codec::decode("\x80 \x99 \x9F"), QStringLiteral("€ ™ Ÿ"));
    // The length is given because the zero byte would otherwise end the text after "a".
    EXPECT_EQ(Windows1254Codec::decode(QByteArray("a\0b", 3)),
              QString(QStringLiteral("a")) + QChar(0) + QLatin1Char('b'));
}

TEST(Windows1254Codec, EncodingIsTheReverseAndMarksMissingCharacters) {
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));
    // This holds only if no two bytes decode to the same character, unassigned bytes included.
    EXPECT_EQ(Windows1254Codec::encode(Windows1254Codec::decode(all)), all);
    // Icelandic letters were replaced by Turkish ones; Cyrillic was never there.
    EXPECT_EQ(Windows1254Codec::encode(QStringLiteral("ÐþЖ")), QByteArray("???"));
}

TEST(Windows1254Codec, AgreesWithTheSystemCodecWhereOneExists) {
    QStringDecoder system("windows-1254");
    if (!system.isValid())
        GTEST_SKIP() << "this Qt build has no Windows-1254 codec to compare with";
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(char(byte));
    const QString ours = Windows1254Codec::decode(all);
    const QString theirs = system.decode(all);
    // An assertion, since the loop below indexes both texts up to 255.
    ASSERT_EQ(ours.size(), theirs.size());
    for (int byte = 0; byte < 256; ++byte)
        EXPECT_EQ(ours.at(byte).unicode(), theirs.at(byte).unicode()) << "byte " << byte;
}

} // namespace
