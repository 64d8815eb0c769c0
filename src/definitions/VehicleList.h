#pragma once

#include <optional>

class Dataset;
class TFrZData;

// The vehicles of the vehicle window: a table dataset over TANIMLAR narrowed to
// TIP 4, in the table's own order. A vehicle added to the list is a vehicle:
// it starts with TIP 4 (the list would lose a row of any other kind, and TIP is
// required), the next free SICIL over all kinds and the name "Araç" and that
// number, as the definition window numbers and names a new definition.
class VehicleList {
public:
    static constexpr int VehicleTip = 4;

    // Configures `list` (closed) and follows its inserts; `list` outlives this.
    VehicleList(Dataset& list, TFrZData& data);

    Dataset& dataset() const { return list_; }
    // Moves the list to the vehicle with this SICIL when `tip` is a vehicle's
    // and the list holds it; whether it moved.
    bool moveTo(int sicil, int tip) const;
    // The current vehicle's SICIL; nothing while the list is empty.
    std::optional<double> currentSicil() const;

private:
    void fillNewVehicle();

    Dataset& list_;
    TFrZData& data_;
};
