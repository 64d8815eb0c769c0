#pragma once

#include "PageSetup.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <variant>
#include <vector>

// Where a primitive came from, so that text-like exports can rebuild rows and
// columns from the prepared pages alone.
enum class BandKind {
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter
};

struct FontSpec {
    QString family;
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

// The row of the report a primitive belongs to; page bands have none.
inline constexpr int kNoRow = -1;

struct PrimitiveOrigin {
    BandKind band = BandKind::Detail;
    int row = kNoRow;
    bool operator==(const PrimitiveOrigin&) const = default;
};

struct TextRun {
    QString text;
    QRect rect;
    FontSpec font;
    QColor colour = Qt::black;
    int alignment = Qt::AlignLeft | Qt::AlignTop; // Qt::Alignment flags, plus Qt::TextWordWrap
    PrimitiveOrigin origin;
    bool operator==(const TextRun&) const = default;
};

struct LineRun {
    QPoint from;
    QPoint to;
    QColor colour = Qt::black;
    int widthUnits = 2;
    PrimitiveOrigin origin;
    bool operator==(const LineRun&) const = default;
};

struct FrameRun {
    QRect rect;
    QColor colour = Qt::black;
    QColor fill; // invalid: not filled
    int widthUnits = 2;
    PrimitiveOrigin origin;
    bool operator==(const FrameRun&) const = default;
};

struct PictureRun {
    QRect rect;
    QImage image;
    PrimitiveOrigin origin;
    bool operator==(const PictureRun&) const = default;
};

using Primitive = std::variant<TextRun, LineRun, FrameRun, PictureRun>;

// One sheet: its primitives in painting order.
struct PreparedPage {
    std::vector<Primitive> primitives;
    bool operator==(const PreparedPage&) const = default;
};

// What preparation leaves for the preview, printing, the report file and the exports.
struct PreparedReport {
    PageSetup setup = PageSetup::a4Portrait();
    std::vector<PreparedPage> pages;
    bool operator==(const PreparedReport&) const = default;
};
