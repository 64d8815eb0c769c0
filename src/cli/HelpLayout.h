#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

// The layout of the help texts: one entry per line, its name in a column of its
// own, the Turkish text after it.
class HelpLayout {
public:
    static constexpr qsizetype NameWidth = 10;

    // "  <name padded> <text>\n"
    static QString line(const QString& name, const QString& text, qsizetype width = NameWidth);
    // One line per option: its long names and value ("--serial <PORT>"), its
    // description. The column is as wide as the longest of them needs.
    static QString options(const QList<QCommandLineOption>& options);
    static QString entries(const QList<QPair<QString, QString>>& entries);
};
