/*
 * Keeps at most one band of each kind: adding a kind again destroys the earlier band and its
 * labels.
 */
#include "ReportLayout.h"

const ReportBand* ReportLayout::band(BandKind kind) const {
    const auto it = bands_.find(kind);
    return it == bands_.end() ? nullptr : it->second.get();
}

ReportBand& ReportLayout::addBand(BandKind kind, int heightUnits) {
    auto& slot = bands_[kind];
    slot = std::make_unique<ReportBand>(kind, heightUnits);
    return *slot;
}
