#pragma once

#include "TourAction.h"

// `tour show N`: the tour with its rules, its start times in the order they
// were entered and its checkpoints by position with the points' names.
class TourShowAction : public TourAction {
public:
    std::optional<int> take(CliContext& context, const QStringList& values) override;
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    std::optional<qint64> turNo_;
};
