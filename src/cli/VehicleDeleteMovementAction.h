#pragma once

#include "VehicleAction.h"

// `vehicle delete-movement NUMBER "DD.MM.YYYY HH:NN:SS" --yes [--year YYYY]`:
// the vehicle's movement at that time deleted after the window's question,
// which --yes answers (without it the answer is No and nothing is deleted);
// the directions of the movements left are numbered again and everything is
// committed together.
class VehicleDeleteMovementAction : public VehicleAction {
public:
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

protected:
    bool takesTime() const override { return true; }
};
