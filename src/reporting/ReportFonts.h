#pragma once

#include <QString>

// The font the report layouts name. Tahoma itself is not free; Debian's
// fonts-wine has a font with its metrics, which is loaded as an application
// font. Without it the reports fall back to DejaVu Sans. Needs a QGuiApplication.
class ReportFonts {
public:
    static constexpr const char* kTahomaFolder = "/usr/share/wine/fonts";

    // Loads the Tahoma stand-in once (from `folder`) and tells which family the reports use.
    static QString family(const QString& folder = QString::fromLatin1(kTahomaFolder));
    // Whether `family` has a glyph of its own for every Turkish letter.
    static bool coversTurkish(const QString& family);
    static QString turkishLetters();
};
