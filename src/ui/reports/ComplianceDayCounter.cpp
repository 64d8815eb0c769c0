/*
 * Turns each audited day into the "Gün" text and hands it to the base's showProgress, which runs
 * events.
 */
#include "ComplianceDayCounter.h"

ComplianceDayCounter::ComplianceDayCounter(QLabel* label) : PreparationPageCounter(label) {}

void ComplianceDayCounter::dayDone(const ComplianceDay&, int done, int total) {
    showProgress(text(done, total));
}

QString ComplianceDayCounter::text(int done, int total) {
    return QStringLiteral("Gün %1 / %2").arg(done).arg(total);
}
