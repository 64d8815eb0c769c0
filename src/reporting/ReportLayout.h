#pragma once

#include "PageSetup.h"
#include "ReportBand.h"

#include <map>
#include <memory>

// A report's layout, one C++ class per report: it makes its bands in its
// constructor and fills the detail band's labels row by row in needData().
class ReportLayout {
public:
    explicit ReportLayout(PageSetup setup = PageSetup::a4Portrait()) : setup_(setup) {}
    virtual ~ReportLayout() = default;

    // Loads the next row into the labels; false when there are no more rows.
    virtual bool needData() = 0;
    // The group the loaded row belongs to; a change prints the group footer of the
    // old group and the header of the new one. One group for the whole report
    // unless a layout says otherwise.
    virtual QString groupKey() const { return {}; }

    const PageSetup& pageSetup() const { return setup_; }
    // The layout's band of that kind, or nullptr.
    const ReportBand* band(BandKind kind) const;

protected:
    ReportBand& addBand(BandKind kind, int heightUnits);

private:
    PageSetup setup_;
    std::map<BandKind, std::unique_ptr<ReportBand>> bands_;
};
