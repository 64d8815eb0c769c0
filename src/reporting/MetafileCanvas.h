#pragma once

#include "PreparedReport.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <vector>

// Text alignment flags shared by both metafile formats (SetTextAlign).
namespace MetafileTextAlign {
inline constexpr quint16 kLeft = 0;
inline constexpr quint16 kRight = 2;
inline constexpr quint16 kCentre = 6;
inline constexpr quint16 kTop = 0;
} // namespace MetafileTextAlign

// The character set the fonts of both metafile formats ask for.
inline constexpr quint8 kTurkishCharset = 162;

// One line of a text run as the metafiles draw it: anchored at `at` (its top,
// and its left, centre or right end as `align` says), with the advance of each
// UTF-16 unit in units.
struct MetafileTextLine {
    QString text;
    QPoint at;
    quint16 align = MetafileTextAlign::kLeft;
    std::vector<int> advances;
};

// The drawing records a metafile format writes; MetafilePageDrawer decides
// which objects are made, selected and deleted, in which order, and the format
// turns each step into its own record. Positions and sizes are in units.
class MetafileCanvas {
public:
    virtual ~MetafileCanvas() = default;

    // The lowest index of the object table the format lets the drawer use.
    virtual int firstObjectIndex() const = 0;

    virtual void createFont(int index, const FontSpec& font) = 0;
    // No pen when `widthUnits` is 0 or below.
    virtual void createPen(int index, const QColor& colour, int widthUnits) = 0;
    // A hollow brush when `fill` is invalid.
    virtual void createBrush(int index, const QColor& fill) = 0;
    virtual void selectObject(int index) = 0;
    virtual void deleteObject(int index) = 0;

    virtual void setTextColour(const QColor& colour) = 0;
    virtual void setTextAlign(quint16 align) = 0;
    virtual void textOut(const MetafileTextLine& line, const QRect& clip) = 0;
    virtual void moveTo(QPoint point) = 0;
    virtual void lineTo(QPoint point) = 0;
    virtual void rectangle(const QRect& rect) = 0;
    virtual void picture(const QRect& rect, const QImage& image) = 0;

    // The finished file, once the drawer has deleted every object; `tableSize`
    // is the number of object table entries used (indices below it).
    virtual QByteArray finish(int tableSize) = 0;
};
