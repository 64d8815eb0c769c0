#pragma once

#include <QRect>

// Every position of the engine and of its prepared pages is in tenths of a
// millimetre: whole numbers, exact for the page sizes and margins the layouts
// name, and fine enough for text placed on a printer.
inline constexpr int kUnitsPerMm = 10;

constexpr int mmToUnits(double mm) {
    return static_cast<int>(mm * kUnitsPerMm + (mm < 0 ? -0.5 : 0.5));
}

// The paper and its margins, in millimetres.
class PageSetup {
public:
    static PageSetup a4Portrait();
    static PageSetup a4Landscape();

    PageSetup(double widthMm, double heightMm);

    PageSetup& setMargins(double leftMm, double topMm, double rightMm, double bottomMm);

    double widthMm() const { return widthMm_; }
    double heightMm() const { return heightMm_; }
    double leftMm() const { return leftMm_; }
    double topMm() const { return topMm_; }
    double rightMm() const { return rightMm_; }
    double bottomMm() const { return bottomMm_; }
    bool isLandscape() const { return widthMm_ > heightMm_; }
    // The whole sheet and the printable area inside the margins, in units.
    QRect pageRect() const;
    QRect contentRect() const;

    bool operator==(const PageSetup&) const = default;

private:
    double widthMm_;
    double heightMm_;
    double leftMm_ = 10;
    double topMm_ = 10;
    double rightMm_ = 10;
    double bottomMm_ = 10;
};
