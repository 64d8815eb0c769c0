#pragma once

#include <QPixmap>
#include <QSize>

// The program's own pictures, drawn at any size: the maker's logo (splash,
// main window), its plain background, and the logo's picture alone on a square
// with rounded corners for the window icon and the desktop menu's icon.
class VardelonLogo {
public:
    static QPixmap logo(const QSize& size);
    static QPixmap background(const QSize& size);
    static QPixmap icon(int side);
};
