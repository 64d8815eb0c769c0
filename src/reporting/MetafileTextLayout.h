#pragma once

#include "MetafileCanvas.h"

#include <QImage>

// Breaks a text run into the lines a metafile draws, where the page painter
// would put them: wrapped at the run's width when it asks to be, on its
// newlines, and placed in the run's rectangle by its alignment. Measured in
// units, as the engine measured the run. Needs a QGuiApplication.
class MetafileTextLayout {
public:
    MetafileTextLayout();

    std::vector<MetafileTextLine> lines(const TextRun& run) const;

    // The font's height in units as the metafiles' fonts give it (negative:
    // the character height, without the internal leading).
    static int fontHeight(const FontSpec& font);

private:
    mutable QImage device_; // a paint device for QTextLayout, which takes it non-const
};
