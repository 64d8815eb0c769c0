/*
 * Turns Unicode text into single bytes of the Turkish Windows code page. byteOf tries ASCII, the
 * Latin-1 range, the six Turkish letters and the table for 0x80 to 0x9F in turn, and encode
 * applies it to each code point, so the result has exactly one byte per code point.
 */
#include "WindowsTurkishEncoding.h"

#include <QList>
#include <QStringView>
#include <array>

namespace {
// 0x80 to 0x9F: the code page's punctuation; 0 where the code page has no character.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0,      0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

// 0xA0 to 0xFF are Latin-1 but for the six Turkish letters that take the places
// of Icelandic ones.
struct Swap {
    char16_t character;
    unsigned char byte;
};
constexpr std::array<Swap, 6> kTurkishLetters{{{0x011E, 0xD0},
                                               {0x0130, 0xDD},
                                               {0x015E, 0xDE},
                                               {0x011F, 0xF0},
                                               {0x0131, 0xFD},
                                               {0x015F, 0xFE}}};

// True for a Latin-1 character whose own place now belongs to a Turkish letter. U+00D0 has no
// byte, because 0xD0 stands for U+011E; passing it through would show the wrong letter.
bool isDisplacedLatin1(char32_t character) {
    for (const Swap& swap : kTurkishLetters)
        if (character == swap.byte)
            return true;
    return false;
}
} // namespace

std::optional<unsigned char> WindowsTurkishEncoding::byteOf(char32_t character) {
    if (character < 0x80)
        return static_cast<unsigned char>(character);
    if (character >= 0xA0 && character <= 0xFF)
        return isDisplacedLatin1(character)
                   ? std::nullopt
                   : std::optional<unsigned char>(static_cast<unsigned char>(character));
    for (const Swap& swap : kTurkishLetters)
        if (character == swap.character)
            return swap.byte;
    // The position gives the byte: 0x2026 is entry 5 and becomes 0x85.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] != 0 && character == kHighControls[i])
            return static_cast<unsigned char>(0x80 + i);
    // The control characters U+0080 to U+009F end up here too, as no branch above takes them.
    return std::nullopt;
}

QByteArray WindowsTurkishEncoding::encode(const QString& text, char replacement) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // Goes by code point, not by UTF-16 unit, so a surrogate pair yields one replacement and not
    // two.
    for (char32_t character : QStringView(text).toUcs4()) {
        const std::optional<unsigned char> byte = byteOf(character);
        bytes.append(byte ? static_cast<char>(*byte) : replacement);
    }
    return bytes;
}
