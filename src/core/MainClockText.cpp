/*
 * Both overloads end in one Turkish format pattern; the second takes its moment from the clock.
 */
#include "MainClockText.h"

#include "Clock.h"
#include "TurkishFormat.h"

QString mainClockText(const QDateTime& now) {
    return TurkishFormat::format(QStringLiteral("dd/mmmm/yyyy hh:nn:ss dddd"), now);
}

QString mainClockText(const Clock& clock) {
    return mainClockText(clock.now());
}
