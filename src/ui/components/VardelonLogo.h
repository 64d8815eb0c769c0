#pragma once

#include <QPixmap>
#include <QSize>

// The program's own pictures, drawn at any size: the maker's logo (splash,
// main window) and its plain background.
class VardelonLogo {
public:
    static QPixmap logo(const QSize& size);
    static QPixmap background(const QSize& size);
};
