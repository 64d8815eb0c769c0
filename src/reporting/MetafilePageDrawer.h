#pragma once

#include "MetafileCanvas.h"
#include "MetafileTextLayout.h"

#include <QString>
#include <functional>

// Draws a prepared page on a metafile canvas. It keeps one font, one pen and
// one brush selected at a time: a primitive that needs another one creates it
// in the lowest free entry of the object table, selects it and deletes the one
// it replaces, so that every object made is selected and deleted and the table
// stays a few entries long. Text colour and alignment are set when they change.
class MetafilePageDrawer {
public:
    MetafilePageDrawer(MetafileCanvas& canvas, const MetafileTextLayout& layout);

    // The finished file of `page` drawn on a fresh canvas.
    static QByteArray file(MetafileCanvas& canvas, const PreparedPage& page);

    // Draws the page and deletes the objects still selected; then the number of
    // table entries used.
    int draw(const PreparedPage& page);

    void operator()(const TextRun& run);
    void operator()(const LineRun& run);
    void operator()(const FrameRun& run);
    void operator()(const PictureRun& run);

private:
    enum Kind { Font, Pen, Brush, KindCount };
    struct Selected {
        int index = -1;
        QString key;
    };

    void use(Kind kind, const QString& key, const std::function<void(int)>& create);
    void usePen(const QColor& colour, int widthUnits);
    int freeIndex();

    MetafileCanvas& canvas_;
    const MetafileTextLayout& layout_;
    Selected selected_[KindCount];
    std::vector<bool> used_;
    QColor textColour_;
    int textAlign_ = -1;
};
