#pragma once

#include "ReportChoices.h"
#include "ReportResult.h"
#include "audit/TourAuditPeriod.h"

#include <memory>
#include <optional>

class OperatorPrompt;
class PreparationObserver;
class ReportDocument;
class TDMRpTur1;
class TFrZData;
class TourAudit;
class TourReportLayout;

// Prepares one of the three tour reports (tour-audited, tour errors, unchecked
// points) from the operator's choices: the audited period of the tour, the reads
// of the chosen probe and guards, the audit, and the pages of its report. The
// report window and the command line both call it; nothing here shows a window.
class TourReportPreparation {
public:
    explicit TourReportPreparation(TFrZData& data);
    ~TourReportPreparation();
    TourReportPreparation(const TourReportPreparation&) = delete;
    TourReportPreparation& operator=(const TourReportPreparation&) = delete;

    // The prepared report, or nothing when nothing was prepared: the tour does
    // not exist, no year table holds the period (the operator has been told
    // through `prompt`), or `observer` cancelled. The audit is freed then.
    // AppError when the database fails.
    std::optional<ReportResult> prepare(const ReportChoices& choices, OperatorPrompt& prompt,
                                        PreparationObserver* observer = nullptr);
    // The period of the last preparation and the audit it ran; the audit lives
    // until the next preparation or the end of this object.
    const TourAuditPeriod& period() const { return period_; }
    const TourAudit* audit() const;

private:
    std::unique_ptr<TourReportLayout> layoutFor(const ReportChoices& choices) const;
    void runAudit(ReportKind kind);

    TFrZData& data_;
    std::unique_ptr<TDMRpTur1> module_;
    TourAuditPeriod period_;
};
