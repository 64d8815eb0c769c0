#pragma once

#include <QDateTime>
#include <QString>

class Clock;

// The text of the main window's clock label: date with the month's name, time
// and the day's name, e.g. "14.Mayıs.2008 10:22:05 Çarşamba".
QString mainClockText(const QDateTime& now);
// The same for the time the given clock shows.
QString mainClockText(const Clock& clock);
