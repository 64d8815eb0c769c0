/*
 * Narrows a dataset over TANIMLAR to vehicles and finds or reports its current row. The dataset's
 * afterInsert signal triggers the filling of a new row's kind, number and name. No position is
 * kept here: moveTo() and currentSicil() work on the dataset's own current record.
 */
#include "VehicleList.h"

#include "DefinitionTable.h"
#include "LastPostedTip.h"
#include "NewDefinitionDefaults.h"
#include "storage/Dataset.h"
#include "storage/TFrZData.h"

#include <QtMath>

VehicleList::VehicleList(Dataset& list, TFrZData& data) : list_(list), data_(data) {
    list_.setTableName(QStringLiteral("TANIMLAR"));
    list_.setConnection(data_.ZCon());
    list_.setFilter(QStringLiteral("TIP"), VehicleTip);
    QObject::connect(&list_, &Dataset::afterInsert, &list_, [this] { fillNewVehicle(); });
}

void VehicleList::fillNewVehicle() {
    // This LastPostedTip is local and told only the vehicle kind, so the defaults are made for a
    // vehicle.
    LastPostedTip vehicle;
    vehicle.remember(VehicleTip);
    const DefinitionRecord defaults = NewDefinitionDefaults::make(DefinitionTable(data_), vehicle);
    list_.setFieldValue(QStringLiteral("TIP"), defaults.tip);
    list_.setFieldValue(QStringLiteral("SICIL"), defaults.sicil);
    list_.setFieldValue(QStringLiteral("AD"), defaults.ad);
}

bool VehicleList::moveTo(int sicil, int tip) const {
    if (tip != VehicleTip || !list_.isOpen())
        return false;
    for (int row = 0; row < list_.recordCount(); ++row) {
        // SICIL is read as a double, so it is rounded before the comparison; without a match the
        // current row stays.
        if (qRound64(list_.value(row, QStringLiteral("SICIL")).toDouble()) == sicil) {
            list_.setRecNo(row);
            return true;
        }
    }
    return false;
}

std::optional<double> VehicleList::currentSicil() const {
    if (!list_.isOpen() || list_.isEmpty())
        return std::nullopt;
    const QVariant value = list_.fieldValue(QStringLiteral("SICIL"));
    // A row whose SICIL is still empty counts as no vehicle, not as number 0.
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}
