#pragma once

#include "ComplianceSummary.h"
#include "audit/AuditRead.h"
#include "audit/GuardReadFilter.h"

#include <QDate>

#include <optional>
#include <vector>

class ComplianceObserver;
class OperatorPrompt;
class PatrolTally;
class TFrZData;

// The compliance of some tours over a period. Each tour is audited one day at a
// time exactly as the tour-audited report audits that single day (the same
// period, the same reads of the chosen probe), and the day's figures, its
// checkpoints and its guards are added up before the next day is read: the
// reads and results of only one day are held at a time, whatever the period.
class TourCompliance {
public:
    enum class Outcome {
        Done,
        UnknownTour, // a tour of the list does not exist: nothing was audited
        NoYearTable, // a day has no year table; the prompt has said so
        Cancelled,   // the observer stopped the run
    };

    explicit TourCompliance(TFrZData& data);

    // Audits `tours` from `firstDay` to `lastDay` (both included); the reads of
    // `probes.probeNo` only, 0 for every probe. `observer` may be null.
    Outcome run(const std::vector<qint32>& tours, const QDate& firstDay, const QDate& lastDay,
                const GuardReadFilter& probes, OperatorPrompt& prompt,
                ComplianceObserver* observer = nullptr);

    // The result of the last run that was Done.
    const ComplianceSummary& summary() const { return summary_; }
    // The tour that ended the last run with UnknownTour.
    qint32 unknownTour() const { return unknownTour_; }

private:
    bool toursExist(const std::vector<qint32>& tours);
    // Every read of the period that holds each tour's audited period; none,
    // with the operator told, when no year table of it exists.
    std::optional<std::vector<AuditRead>> readsOf(const std::vector<qint32>& tours,
                                                  const QDate& firstDay, const QDate& lastDay);
    Outcome auditTour(qint32 turNo, const QDate& firstDay, const QDate& lastDay,
                      const std::vector<AuditRead>& loaded, PatrolTally& tally);

    TFrZData& data_;
    ComplianceSummary summary_;
    qint32 unknownTour_ = 0;

    // Run state.
    GuardReadFilter probes_;
    OperatorPrompt* prompt_ = nullptr;
    ComplianceObserver* observer_ = nullptr;
    int done_ = 0;
    int total_ = 0;
};
