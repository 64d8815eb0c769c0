#pragma once

#include "TourAction.h"

// `tour delete N --yes`: the tour's start times, checkpoints and row deleted
// together after the window's question, which --yes answers; without it the
// answer is No and nothing is deleted.
class TourDeleteAction : public TourAction {
public:
    std::optional<int> take(CliContext& context, const QStringList& values) override;
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    std::optional<qint64> turNo_;
};
