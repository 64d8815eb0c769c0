#pragma once

#include "PreparationPageCounter.h"
#include "reporting/ComplianceObserver.h"

// The compliance window's counter: "Gün 3 / 14" after every audited day of a
// compliance run and "Sayfa N" after every page of a report prepared from it,
// the pending events run meanwhile so that the window repaints and Escape
// reaches it; the window asks for the cancel, which stops either.
class ComplianceDayCounter : public PreparationPageCounter, public ComplianceObserver {
public:
    explicit ComplianceDayCounter(QLabel* label);

    void dayDone(const ComplianceDay& day, int done, int total) override;
    bool cancelled() const override { return cancelRequested(); }

    static QString text(int done, int total);
};
