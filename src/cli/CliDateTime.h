#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Dates and times typed on the command line: only the two shapes the program
// itself writes, "dd.mm.yyyy" and "dd.mm.yyyy hh:nn:ss", and only real dates and
// times. A scheduled job with a typo must stop, not act on a moment nobody meant.
class CliDateTime {
public:
    // The shapes as the operator is told them.
    static QString shapes();
    static QString fullShape();
    // `requireTime`: the date alone is refused.
    static std::optional<QDateTime> parse(const QString& text, bool requireTime = false);
    // A whole day, "dd.mm.yyyy" alone: the verbs that audit whole days refuse a
    // time of day, which would mean nothing there.
    static std::optional<QDate> day(const QString& text);
};
