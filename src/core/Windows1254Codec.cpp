#include "Windows1254Codec.h"

#include <QHash>

namespace {

// 0x80..0x9F: the typographic characters of the Windows code pages.
constexpr char16_t highControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178, //
};

// 0xA0..0xFF are Latin-1 except the six Turkish letters that replace Icelandic ones.
char16_t turkishLetter(unsigned char byte) {
    switch (byte) {
    case 0xD0:
        return 0x011E; // Ğ
    case 0xDD:
        return 0x0130; // İ
    case 0xDE:
        return 0x015E; // Ş
    case 0xF0:
        return 0x011F; // ğ
    case 0xFD:
        return 0x0131; // ı
    case 0xFE:
        return 0x015F; // ş
    default:
        return byte;
    }
}

} // namespace

char16_t Windows1254Codec::toUnicode(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    if (byte < 0xA0)
        return highControls[byte - 0x80];
    return turkishLetter(byte);
}

QString Windows1254Codec::decode(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(toUnicode(static_cast<unsigned char>(byte)));
    return text;
}

QByteArray Windows1254Codec::encode(const QString& text) {
    // The reverse of the table, built once.
    static const QHash<char16_t, char> bytes = [] {
        QHash<char16_t, char> reverse;
        for (int byte = 0; byte < 256; ++byte)
            reverse.insert(toUnicode(static_cast<unsigned char>(byte)), static_cast<char>(byte));
        return reverse;
    }();
    QByteArray result;
    result.reserve(text.size());
    for (const QChar character : text)
        result.append(bytes.value(character.unicode(), '?'));
    return result;
}
