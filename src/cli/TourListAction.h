#pragma once

#include "TourAction.h"

// `tour list`: every tour by number with its name, checkpoint count and order rule.
class TourListAction : public TourAction {
public:
    std::optional<int> take(CliContext& context, const QStringList& values) override;
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;
};
