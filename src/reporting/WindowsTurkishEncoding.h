#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Code page 1254, the Turkish code page of the Windows formats (RTF, WMF).
// Written out here because Qt's own converters only know the Unicode
// encodings and Latin-1.
class WindowsTurkishEncoding {
public:
    // The byte of `character` in the code page, if it has one.
    static std::optional<unsigned char> byteOf(char32_t character);
    // `text` in the code page; each character without a byte (a surrogate pair
    // counts as one) becomes `replacement`.
    static QByteArray encode(const QString& text, char replacement = '?');
};
