#pragma once

struct ComplianceDay;

// Follows a compliance run day by day, so that a window can show its progress
// and stop it. Called on the thread that runs it.
class ComplianceObserver {
public:
    virtual ~ComplianceObserver() = default;
    // One tour's day has been audited: `done` of `total` days of all tours.
    virtual void dayDone(const ComplianceDay& day, int done, int total) = 0;
    // Asked before each day: true stops the run.
    virtual bool cancelled() const = 0;
};
