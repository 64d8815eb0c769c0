#pragma once

// The body of a report file (.mrp), shared by its encoder and its decoder.
// Version 1, all values little-endian:
//   page setup   six doubles: width, height, left, top, right, bottom (mm)
//   fonts        count, then each: family (string), point size (double), style bits
//   pages        count, then each: primitive count, then each primitive:
//                tag (PrimitiveTag), band (u8), row (i32), then its fields
//   text         text (string), rect, font index (u32), colour, alignment (i32)
//   line         from, to, colour, width (i32)
//   frame        rect, colour, fill colour, width (i32)
//   picture      rect, image format (u8), width, height (i32), PNG bytes (u32 count)
// A string is a u32 count of UTF-16 units and the units; a point two i32, a
// rect its four edges (left, top, right, bottom) as i32 so that no width has to
// be added up from hostile numbers; a colour a validity byte and, when valid,
// red, green, blue and alpha as u16. The body ends exactly after the last page.
#include <Qt>

namespace ReportFileLayout {

enum class PrimitiveTag : quint8 { Text, Line, Frame, Picture };
inline constexpr quint8 kLastTag = quint8(PrimitiveTag::Picture);

inline constexpr quint8 kBold = 1;
inline constexpr quint8 kItalic = 2;

// The flags a text run's alignment may carry: Qt's alignment and text flags.
inline constexpr int kAlignmentFlags =
    int(Qt::AlignHorizontal_Mask) | int(Qt::AlignVertical_Mask) | int(Qt::TextSingleLine) |
    int(Qt::TextDontClip) | int(Qt::TextExpandTabs) | int(Qt::TextShowMnemonic) |
    int(Qt::TextWordWrap) | int(Qt::TextWrapAnywhere) | int(Qt::TextDontPrint) |
    int(Qt::TextIncludeTrailingSpaces) | int(Qt::TextHideMnemonic) |
    int(Qt::TextJustificationForced) | int(Qt::TextForceLeftToRight) |
    int(Qt::TextForceRightToLeft) | int(Qt::TextLongestVariant);

// Bounds a written file never exceeds; anything outside is damage. They keep
// the conversions of millimetres into units and the pens of the painter sane.
inline constexpr double kMaxSheetMm = 10'000;
inline constexpr double kMaxPointSize = 2'000;
inline constexpr int kMaxPenUnits = 100'000;
// 64 MB holds an A4 sheet at 600 dpi twice over in 32 bits a pixel.
inline constexpr qint64 kMaxPictureBytes = 64'000'000;

// The fewest bytes a font, a page and a primitive take: a count read from the
// file is refused when the bytes left cannot hold that many.
inline constexpr int kMinFontBytes = 4 + 8 + 1;
inline constexpr int kMinPageBytes = 4;
inline constexpr int kMinPrimitiveBytes = 1 + 1 + 4;

} // namespace ReportFileLayout
