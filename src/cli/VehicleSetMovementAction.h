#pragma once

#include "VehicleAction.h"
#include "definitions/VehicleMovements.h"

// `vehicle set-movement NUMBER "DD.MM.YYYY HH:NN:SS" [--driver N] [--route N]
// [--km N] [--year YYYY]`: driver, route and odometer reading set on the
// vehicle's movement at that time, as the window's grid sets them. A movement
// that is not there is added with them, as a row typed into the grid is (the
// output says which happened). The directions are numbered again afterwards
// and everything is committed together.
class VehicleSetMovementAction : public VehicleAction {
public:
    QStringList optionNames() const override;
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

protected:
    bool takesTime() const override { return true; }
    std::optional<int> takeOption(CliContext& context,
                                  const VerbArguments::Option& option) override;

private:
    VehicleMovements::Change change_;
};
