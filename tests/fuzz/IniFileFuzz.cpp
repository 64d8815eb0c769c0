// The ini file is edited by hand and may come from the Windows program in its
// code page. Whatever its bytes, reading must neither crash nor hang, and:
//  - no value read holds a line break or another control character but tab;
//  - the file written back reads as the same file: every key of the program
//    reads the same value from it, and writing it again gives the same bytes;
//  - a file of UTF-8 text with "\n" line ends and no byte-order mark is written
//    back unchanged (with a final line end), as the lines the program does not
//    know must survive;
//  - a value set reads back as set, from memory and from the file written, and
//    the other keys keep their values.
#include "core/IniFile.h"

#include <QStringDecoder>

#include <cstdlib>

namespace {

struct Key {
    const char* section;
    const char* name;
};

// The program's keys (and one spelled in another case, as hand edits are).
const Key keys[] = {{"SETUP", "ComPort"},         {"SETUP", "FIRMA"},
                    {"SETUP", "KULLANICI"},       {"SECENEKLER", "OtoSil"},
                    {"SECENEKLER", "VeriTabani"}, {"SECENEKLER", "SecilenlerRapor"},
                    {"secenekler", "veritabani"}};

void check(bool condition) {
    if (!condition)
        std::abort();
}

QList<std::optional<QString>> valuesOf(const IniFile& ini) {
    QList<std::optional<QString>> values;
    for (const Key& key : keys)
        values.append(ini.value(QLatin1String(key.section), QLatin1String(key.name)));
    return values;
}

void checkNoControls(const QList<std::optional<QString>>& values) {
    for (const std::optional<QString>& value : values) {
        if (!value)
            continue;
        for (const QChar letter : *value)
            check(letter.unicode() >= 0x20 || letter == QLatin1Char('\t'));
    }
}

bool isPlainUtf8(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.contains('\r'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

IniFile parsed(const QByteArray& bytes) {
    IniFile ini;
    ini.parse(bytes);
    return ini;
}

void checkSetValue(IniFile ini, const QByteArray& seed) {
    const QString value = QString::fromLatin1(seed.left(24));
    const QList<std::optional<QString>> before = valuesOf(ini);
    ini.setValue(QStringLiteral("SETUP"), QStringLiteral("KULLANICI"), value);
    const std::optional<QString> set =
        ini.value(QStringLiteral("SETUP"), QStringLiteral("KULLANICI"));
    check(set.has_value());
    const IniFile reread = parsed(ini.toBytes());
    const QList<std::optional<QString>> after = valuesOf(reread);
    check(after[2] == set);
    for (int i = 0; i < after.size(); ++i) {
        if (i != 2)
            check(after[i] == before[i]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const IniFile ini = parsed(bytes);
    const QList<std::optional<QString>> values = valuesOf(ini);
    checkNoControls(values);

    const QByteArray written = ini.toBytes();
    const IniFile reread = parsed(written);
    check(valuesOf(reread) == values);
    check(reread.toBytes() == written);
    if (isPlainUtf8(bytes))
        check(written == bytes || written == bytes + '\n');

    checkSetValue(ini, bytes);
    return 0;
}
