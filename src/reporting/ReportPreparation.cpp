#include "ReportPreparation.h"

#include "ReadReportPreparation.h"
#include "TourReportPreparation.h"

bool ReportPreparation::isTourReport(ReportKind kind) {
    return kind == ReportKind::TourAudited || kind == ReportKind::TourErrors ||
           kind == ReportKind::Unchecked;
}

std::optional<ReportResult> ReportPreparation::prepare(TFrZData& data, const ReportChoices& choices,
                                                       OperatorPrompt& prompt,
                                                       PreparationObserver* observer) {
    if (isTourReport(choices.kind))
        return TourReportPreparation(data).prepare(choices, prompt, observer);
    return ReadReportPreparation(data, prompt).prepare(choices, observer);
}
