#pragma once

#include "ReportChoices.h"
#include "ReportResult.h"

#include <optional>

class OperatorPrompt;
class PreparationObserver;
class TFrZData;

// The one way into the six reports: the report window and the command line hand
// it the operator's choices and get the prepared report, whatever its kind.
class ReportPreparation {
public:
    // Nothing when nothing was prepared: no year table holds the period or the
    // tour does not exist (the operator has been told through `prompt`), or the
    // observer cancelled. Whatever the preparation built besides the pages (a
    // tour's audit) is freed before this returns. AppError on a database error.
    static std::optional<ReportResult> prepare(TFrZData& data, const ReportChoices& choices,
                                               OperatorPrompt& prompt,
                                               PreparationObserver* observer = nullptr);

    static bool isTourReport(ReportKind kind);
    // The TIP of the definitions a kind can be limited to (guards 1, checkpoints
    // 2); none for the event report, which lists every guard's events.
    static std::optional<int> selectionTip(ReportKind kind);
};
