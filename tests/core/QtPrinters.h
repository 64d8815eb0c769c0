/*
 * GoogleTest finds these overloads through the global namespace of their Qt argument types and
 * uses them to print values in failure messages.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable GoogleTest messages for Qt values.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '"' << list.join(QStringLiteral("\", \"")).toStdString() << '"';
}

inline void PrintTo(const QDateTime& dateTime, std::ostream* os) {
    *os << dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
}
