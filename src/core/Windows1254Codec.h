#pragma once

#include <QByteArray>
#include <QString>

// Windows-1254 (Turkish) decoding with a table of our own: not every Qt build
// carries this code page (QStringDecoder has it only when Qt is built with ICU).
// The bytes the code page leaves undefined (0x81, 0x8D-0x90, 0x9D, 0x9E) decode to
// the C1 control characters of the same value, as Windows itself does.
class Windows1254Codec {
public:
    static QString decode(const QByteArray& bytes);
    // A character the code page lacks becomes "?".
    static QByteArray encode(const QString& text);
    static char16_t toUnicode(unsigned char byte);
};
