#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A small ini file of our own ("[SECTION]" lines and "key=value" lines).
//
// Why not QSettings: it sorts and escapes keys, writes its own quoting and does
// not keep the lines it does not know. This class keeps every line of the file in
// its place: unknown sections, keys, comments and even malformed lines are written
// back as they were read, and only the lines of the keys that are set change.
//
// Reading:
//  - byte-order marks at the start of the file are skipped;
//  - each line is decoded as UTF-8 when its bytes are valid UTF-8, otherwise as
//    Windows-1254 (files written by the Windows program); deciding per line keeps a
//    single damaged line from turning the Turkish letters of the others into junk;
//  - sections and keys are looked up without regard to letter case, like Windows
//    ini files; the first occurrence of a key wins;
//  - a value is the text after the first "=", trimmed of surrounding blanks, except
//    that a value made only of blanks is kept as it is: "KULLANICI= " reads back as
//    one space, which is what was written (Windows would read it as empty and lose
//    it), while a hand-edited "ComPort = /dev/ttyS0" still reads without blanks;
//  - a line is skipped (kept, but never read as a key or section) when it has no
//    "=", an empty key name, a "[" without "]", a control character other than tab
//    (NUL bytes, binary junk) or more than MaxLineLength characters.
//
// Writing: UTF-8 without byte-order mark, with the line ending the file had
// ("\n" for a new file), atomically through QSaveFile so that a failed write leaves
// the old file untouched. A key is written with the exact name given (a "comport"
// line becomes "ComPort=..."); an existing section header is left as it is.
class IniFile {
public:
    enum class LoadResult { Loaded, Missing, Unreadable };

    static constexpr qsizetype MaxLineLength = 64 * 1024;
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    // Reads `path`; a missing file leaves the object empty. Files over MaxFileSize
    // count as unreadable.
    LoadResult load(const QString& path);
    // Writes the file atomically, creating its folder when needed; false on failure.
    bool save(const QString& path) const;

    void parse(const QByteArray& bytes);
    QByteArray toBytes() const;

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback) const;
    // Replaces the key's line, or adds it at the end of its section (adding the
    // section at the end of the file when needed). Line breaks and other control
    // characters in the value become spaces: a value can never add lines to the file.
    void setValue(const QString& section, const QString& key, const QString& value);

private:
    enum class LineKind { Other, Section, Entry };
    struct Line {
        QString text; // the line as read or written, without its line ending
        LineKind kind = LineKind::Other;
        QString name;  // section name or key name
        QString value; // value of an entry
    };

    static Line parseLine(const QString& text);
    static QString decodeLine(const QByteArray& bytes);
    static QString withoutControls(const QString& text);
    static Line entryLine(const QString& key, const QString& value);
    static bool sameName(const QString& a, const QString& b);

    qsizetype findSection(const QString& section) const;
    qsizetype findEntry(const QString& section, const QString& key) const;
    qsizetype endOfSection(qsizetype header) const;

    QList<Line> lines_;
    QByteArray lineEnding_ = "\n";
};
