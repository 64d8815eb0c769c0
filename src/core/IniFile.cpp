/*
 * Keeps an ini file as a list of lines, each holding its text beside the section, key or value
 * parsed from it. load() reads a bounded number of bytes and hands them to parse(), which splits,
 * decodes and classifies them. Lookups walk the list from the top and use the parsed fields, while
 * toBytes() writes only the texts. setValue() therefore replaces or inserts whole lines whose text
 * and fields were built together. Changes stay in memory until save() is called.
 */
#include "IniFile.h"

#include "Windows1254Codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");

bool isControl(QChar c) {
    // Line feed and carriage return lie below 0x20 too, which is how withoutControls() keeps a
    // written value on one line.
    return c.unicode() < 0x20 && c != QLatin1Char('\t');
}

bool hasControl(const QString& text) {
    return std::any_of(text.begin(), text.end(), isControl);
}

// The text after "=": trimmed, unless nothing but blanks would be left.
QString readValue(QStringView raw) {
    const QStringView trimmed = raw.trimmed();
    return trimmed.isEmpty() ? raw.toString() : trimmed.toString();
}

} // namespace

IniFile::LoadResult IniFile::load(const QString& path) {
    // Cleared before the checks, so a missing or unreadable file leaves no lines of an earlier
    // load behind.
    lines_.clear();
    lineEnding_ = "\n";
    QFile file(path);
    if (!file.exists())
        return LoadResult::Missing;
    if (file.size() > MaxFileSize || !file.open(QIODevice::ReadOnly))
        return LoadResult::Unreadable;
    // One byte more than the limit is asked for: a file that grew after the size check is then
    // noticed instead of being cut off silently.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxFileSize)
        return LoadResult::Unreadable;
    parse(bytes);
    return LoadResult::Loaded;
}

bool IniFile::save(const QString& path) const {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = toBytes();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void IniFile::parse(const QByteArray& input) {
    lines_.clear();
    // Every byte-order mark at the start goes, not only the first: a second one
    // would stay in the first line's text, hide a section header there and,
    // written back at the start of the file, be taken for the mark next time.
    qsizetype marks = 0;
    while (input.mid(marks, utf8Bom.size()) == utf8Bom)
        marks += utf8Bom.size();
    const QByteArray bytes = input.mid(marks);
    const qsizetype firstBreak = bytes.indexOf('\n');
    // The first line feed alone decides, so a file with mixed endings is written back with one
    // kind throughout. In "a\r\nb\n" the first '\n' is at 2 and '\r' stands before it, which gives
    // "\r\n".
    lineEnding_ = firstBreak > 0 && bytes.at(firstBreak - 1) == '\r' ? "\r\n" : "\n";

    qsizetype start = 0;
    // A break at the very end leaves start equal to the size, so no empty extra line is added.
    // toBytes() ends every line with a break, also a last line that had none.
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\r')
            ++end;
        lines_.append(parseLine(decodeLine(bytes.mid(start, end - start))));
        // A lone '\r' ends a line as well, but "\r\n" is one break: in "a\r\nb" end stops at 1,
        // moves to 2, and the next line starts at 3. Without this step an empty line would appear
        // between the two.
        if (end < bytes.size() && bytes.at(end) == '\r' && end + 1 < bytes.size() &&
            bytes.at(end + 1) == '\n')
            ++end;
        start = end + 1;
    }
}

QByteArray IniFile::toBytes() const {
    QByteArray bytes;
    for (const Line& line : lines_) {
        bytes += line.text.toUtf8();
        bytes += lineEnding_;
    }
    return bytes;
}

// Stateless: a stateful decoder keeps a lead byte at the end of the line for a
// next call that never comes and reports no error, and a Windows-1254 line
// ending in "ç" or "Ğ" would lose that letter.
QString IniFile::decodeLine(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Windows1254Codec::decode(bytes);
}

IniFile::Line IniFile::parseLine(const QString& text) {
    // Starts as Other with the full text, so each early return below keeps the line for writing
    // while lookups pass over it.
    Line line{text, LineKind::Other, {}, {}};
    if (text.size() > MaxLineLength || hasControl(text))
        return line;
    const QStringView trimmed = QStringView(text).trimmed();
    // Tested before the search for "=", otherwise ";A=1" would become an entry with the key ";A".
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return line;
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        // Text after the bracket stays in the line but not in the name: "[ A ] x" has its "]" at
        // 4, so mid(1, 3) is trimmed to "A".
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = trimmed.mid(1, close - 1).trimmed().toString();
        }
        return line;
    }
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return line;
    const QString key = QStringView(text).left(equals).trimmed().toString();
    if (key.isEmpty())
        return line;
    line.kind = LineKind::Entry;
    line.name = key;
    line.value = readValue(QStringView(text).mid(equals + 1));
    return line;
}

bool IniFile::sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype IniFile::findSection(const QString& section) const {
    for (qsizetype i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == LineKind::Section && sameName(lines_[i].name, section))
            return i;
    return -1;
}

qsizetype IniFile::findEntry(const QString& section, const QString& key) const {
    // Set anew at each header, so a section that appears twice is searched in both places, and
    // entries above the first header are never found.
    bool inSection = false;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::Section)
            inSection = sameName(line.name, section);
        else if (inSection && line.kind == LineKind::Entry && sameName(line.name, key))
            return i;
    }
    return -1;
}

// The index after the last entry of the section that starts at `header`.
qsizetype IniFile::endOfSection(qsizetype header) const {
    // Blank lines and comments after the last entry stay below a newly inserted one: with the
    // header at 3, entries at 4 and 5 and a blank line at 6, the result is 6. A section without
    // entries gives the place right under its header.
    qsizetype end = header + 1;
    for (qsizetype i = header + 1; i < lines_.size() && lines_[i].kind != LineKind::Section; ++i)
        if (lines_[i].kind == LineKind::Entry)
            end = i + 1;
    return end;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const qsizetype index = findEntry(section, key);
    if (index < 0)
        return std::nullopt;
    return lines_[index].value;
}

// The fallback stands in only for a missing key; a key with an empty value gives the empty text.
QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const {
    return value(section, key).value_or(fallback);
}

QString IniFile::withoutControls(const QString& text) {
    QString clean = text;
    std::replace_if(clean.begin(), clean.end(), isControl, QLatin1Char(' '));
    return clean;
}

IniFile::Line IniFile::entryLine(const QString& key, const QString& value) {
    const QString cleanKey = withoutControls(key);
    const QString cleanValue = withoutControls(value);
    // The value in memory goes through the same trimming as a parsed one, so value() answers the
    // same before and after a reload: " x " is written with its blanks but reads as "x" both
    // times.
    return Line{cleanKey + QLatin1Char('=') + cleanValue, LineKind::Entry, cleanKey,
                readValue(cleanValue)};
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const Line entry = entryLine(key, value);
    const qsizetype existing = findEntry(section, key);
    if (existing >= 0) {
        // The whole line is replaced, so its old spacing and the old spelling of the key go with
        // it.
        lines_[existing] = entry;
        return;
    }
    qsizetype header = findSection(section);
    if (header < 0) {
        const QString name = withoutControls(section);
        lines_.append(
            Line{QLatin1Char('[') + name + QLatin1Char(']'), LineKind::Section, name, {}});
        // The new header is now the last line, so endOfSection() returns the list's size and the
        // insert below appends.
        header = lines_.size() - 1;
    }
    lines_.insert(endOfSection(header), entry);
}
