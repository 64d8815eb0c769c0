/*
 * Holds the sheet and margins in millimetres and converts them to units only when a rectangle is
 * asked for.
 */
#include "PageSetup.h"

namespace {
constexpr double kA4ShortMm = 210;
constexpr double kA4LongMm = 297;
} // namespace

PageSetup PageSetup::a4Portrait() {
    return PageSetup(kA4ShortMm, kA4LongMm);
}

PageSetup PageSetup::a4Landscape() {
    return PageSetup(kA4LongMm, kA4ShortMm);
}

PageSetup::PageSetup(double widthMm, double heightMm) : widthMm_(widthMm), heightMm_(heightMm) {}

PageSetup& PageSetup::setMargins(double leftMm, double topMm, double rightMm, double bottomMm) {
    leftMm_ = leftMm;
    topMm_ = topMm;
    rightMm_ = rightMm;
    bottomMm_ = bottomMm;
    return *this;
}

QRect PageSetup::pageRect() const {
    return QRect(0, 0, mmToUnits(widthMm_), mmToUnits(heightMm_));
}

QRect PageSetup::contentRect() const {
    const QRect page = pageRect();
    // adjusted() adds to the edges, so the right and bottom margins are negated. A4 portrait with
    // the default margins starts at 100, 100 and measures 1900 by 2770 units. Margins are not
    // checked against the sheet.
    return page.adjusted(mmToUnits(leftMm_), mmToUnits(topMm_), -mmToUnits(rightMm_),
                         -mmToUnits(bottomMm_));
}
