#pragma once

#include "PreparedReport.h"

// The system variables a label can show. The label's text is then a pattern
// whose "%1" takes the value, e.g. "Sayfa %1".
enum class SystemVariable { None, PageNumber, PageCount, Date, Time };

// A text on a band; positions are relative to the band's top left, in units.
struct Label {
    QRect rect;
    QString text;
    FontSpec font;
    QColor colour = Qt::black;
    int alignment = Qt::AlignLeft | Qt::AlignTop;
    // Auto-size: the text wraps at the label's width and the label grows downwards
    // to hold it; a band that can grow grows with it.
    bool autoSize = false;
    SystemVariable variable = SystemVariable::None;
};

struct BandLine {
    QPoint from;
    QPoint to;
    QColor colour = Qt::black;
    int widthUnits = 2;
    // A hidden line stays in the band for the rows that show it again.
    bool visible = true;
};

struct BandFrame {
    QRect rect;
    QColor colour = Qt::black;
    QColor fill;
    int widthUnits = 2;
};

struct BandPicture {
    QRect rect;
    QImage image;
};
