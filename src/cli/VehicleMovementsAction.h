#pragma once

#include "VehicleAction.h"

// `vehicle movements NUMBER [--year YYYY]`: the vehicle's movements of the
// year in ZAMAN order, each with its direction as the window shows it, driver,
// route, KM1 and, for an arrival, the distance since the departure before it.
class VehicleMovementsAction : public VehicleAction {
public:
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;
};
