/*
 * Formats help entries as two columns. options() reduces each option to a name and description,
 * entries() finds the common width, and line() lays out a single row.
 */
#include "HelpLayout.h"

#include <algorithm>

namespace {

QString shownName(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        if (name.size() > 1) // the one-letter aliases are not shown
            names.append(QStringLiteral("--") + name);
    QString shown = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        shown += QStringLiteral(" <") + option.valueName() + u'>';
    return shown;
}

} // namespace

QString HelpLayout::line(const QString& name, const QString& text, qsizetype width) {
    // leftJustified pads but does not cut, so a name longer than `width` stays whole and pushes
    // its text to the right.
    return QStringLiteral("  ") + name.leftJustified(width) + u' ' + text + u'\n';
}

QString HelpLayout::options(const QList<QCommandLineOption>& options) {
    QList<QPair<QString, QString>> entries;
    for (const QCommandLineOption& option : options)
        entries.append({shownName(option), option.description()});
    return HelpLayout::entries(entries);
}

QString HelpLayout::entries(const QList<QPair<QString, QString>>& entries) {
    // NameWidth is the least width. An entry "--serial <PORT>" has 15 characters and widens the
    // column from 10 to 15 for the whole list.
    qsizetype width = NameWidth;
    for (const auto& entry : entries)
        width = std::max(width, entry.first.size());
    QString text;
    for (const auto& [name, description] : entries)
        text += line(name, description, width);
    return text;
}
