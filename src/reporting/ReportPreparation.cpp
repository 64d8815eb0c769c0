/*
 * Sends a report to one of two preparations by its kind, the three tour kinds to one and the
 * others to the second, and tells which definitions can narrow a kind.
 */
#include "ReportPreparation.h"

#include "ReadReportPreparation.h"
#include "TourReportPreparation.h"

bool ReportPreparation::isTourReport(ReportKind kind) {
    return kind == ReportKind::TourAudited || kind == ReportKind::TourErrors ||
           kind == ReportKind::Unchecked;
}

std::optional<int> ReportPreparation::selectionTip(ReportKind kind) {
    switch (kind) {
    case ReportKind::Checkpoint:
        return 2;
    case ReportKind::Event:
        return std::nullopt;
    case ReportKind::Guard:
    case ReportKind::TourAudited:
    case ReportKind::TourErrors:
    case ReportKind::Unchecked:
        // These kinds share the return of 1 below; listing them instead of using a default lets
        // the compiler flag a new kind.
        break;
    }
    return 1;
}

std::optional<ReportResult> ReportPreparation::prepare(TFrZData& data, const ReportChoices& choices,
                                                       OperatorPrompt& prompt,
                                                       PreparationObserver* observer) {
    if (isTourReport(choices.kind))
        return TourReportPreparation(data).prepare(choices, prompt, observer);
    return ReadReportPreparation(data, prompt).prepare(choices, observer);
}
