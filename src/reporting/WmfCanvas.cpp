/*
 * Writes drawing calls as a placeable Windows metafile into out_. The constructor writes both
 * headers and the mapping of the sheet, each drawing method then appends one record between begin
 * and end, and finish closes the file and fills in the sizes that were unknown at the start.
 * recordStart_ and largestRecord_ carry the bookkeeping between those calls, so records can't be
 * nested and finish comes last.
 */
#include "WmfCanvas.h"

#include "DeviceIndependentBitmap.h"
#include "MetafileTextLayout.h"
#include "WindowsTurkishEncoding.h"

#include <algorithm>

namespace {
// Record functions.
constexpr quint16 kEof = 0x0000;
constexpr quint16 kSetBkMode = 0x0102;
constexpr quint16 kSetMapMode = 0x0103;
constexpr quint16 kSetTextAlign = 0x012E;
constexpr quint16 kSetTextColor = 0x0209;
constexpr quint16 kSetWindowOrg = 0x020B;
constexpr quint16 kSetWindowExt = 0x020C;
constexpr quint16 kLineTo = 0x0213;
constexpr quint16 kMoveTo = 0x0214;
constexpr quint16 kRectangle = 0x041B;
constexpr quint16 kExtTextOut = 0x0A32;
constexpr quint16 kSelectObject = 0x012D;
constexpr quint16 kDeleteObject = 0x01F0;
constexpr quint16 kCreatePenIndirect = 0x02FA;
constexpr quint16 kCreateFontIndirect = 0x02FB;
constexpr quint16 kCreateBrushIndirect = 0x02FC;
constexpr quint16 kStretchDib = 0x0F43;

constexpr quint16 kAnisotropic = 8;
constexpr quint16 kTransparent = 1;
constexpr quint16 kClipped = 0x0004;
constexpr quint16 kSolid = 0;
constexpr quint16 kNullPen = 5;
constexpr quint16 kNullBrush = 1;
constexpr quint32 kSourceCopy = 0x00CC0020;
// 254 units to the inch makes one unit a tenth of a millimetre.
constexpr int kUnitsPerInch = 254;
constexpr int kMetaHeaderWords = 9;
constexpr int kFaceNameBytes = 32;

// Coordinates are 16-bit in this format. A value out of range stops at the limit, 40000 becoming
// 32767, where a plain cast would wrap it to the negative side.
qint16 clamped(int value) {
    return static_cast<qint16>(std::clamp(value, -32768, 32767));
}
} // namespace

WmfCanvas::WmfCanvas(const PageSetup& setup) {
    const QRect sheet = setup.pageRect();
    out_.u32(kPlaceableKey);
    out_.u16(0); // handle, always 0 in a file
    out_.i16(clamped(sheet.left()));
    out_.i16(clamped(sheet.top()));
    out_.i16(clamped(sheet.left() + sheet.width()));
    out_.i16(clamped(sheet.top() + sheet.height()));
    out_.u16(kUnitsPerInch);
    out_.u32(0);
    quint16 checksum = 0;
    // The checksum is the exclusive or of the ten 16-bit words before it, the 20 bytes written so
    // far, each read low byte first. A field added above would change what it has to cover.
    for (int i = 0; i < 10; ++i)
        checksum ^= static_cast<quint16>(static_cast<quint8>(out_.data()[i * 2]) |
                                         static_cast<quint8>(out_.data()[i * 2 + 1]) << 8);
    out_.u16(checksum);

    out_.u16(1); // a metafile on disk
    out_.u16(kMetaHeaderWords);
    out_.u16(0x0300);
    out_.u32(0); // size in words, filled in by finish()
    out_.u16(0); // object table size, filled in by finish()
    out_.u32(0); // largest record, filled in by finish()
    out_.u16(0);

    // The mapping mode goes first, because a window extent has no effect in the modes with a fixed
    // scale. Origin and extent then make the sheet the whole picture, whatever size it is played
    // at.
    begin(kSetMapMode);
    out_.u16(kAnisotropic);
    end();
    begin(kSetWindowOrg);
    point(sheet.topLeft());
    end();
    begin(kSetWindowExt);
    point(QPoint(sheet.width(), sheet.height()));
    end();
    begin(kSetBkMode);
    out_.u16(kTransparent);
    end();
}

// The size comes first in a record but is known only at its end, so a zero holds its place until
// end() fills it in.
void WmfCanvas::begin(quint16 function) {
    recordStart_ = out_.size();
    out_.u32(0);
    out_.u16(function);
}

// Sizes count 16-bit words, so an odd number of bytes is padded first. A text colour record has 4
// + 2 + 4 = 10 bytes and a size of 5.
void WmfCanvas::end() {
    out_.padTo(2);
    const auto words = static_cast<quint32>((out_.size() - recordStart_) / 2);
    out_.setU32At(recordStart_, words);
    largestRecord_ = std::max(largestRecord_, words);
}

// Metafile records store their parameters in reverse order, hence y before x.
void WmfCanvas::point(QPoint point) {
    out_.i16(clamped(point.y()));
    out_.i16(clamped(point.x()));
}

void WmfCanvas::createFont(int, const FontSpec& font) {
    // The object takes the lowest free entry of the player's table, which is
    // the entry the drawer chose.
    begin(kCreateFontIndirect);
    out_.i16(clamped(MetafileTextLayout::fontHeight(font)));
    out_.i16(0); // width: the font's own
    out_.i16(0); // escapement
    out_.i16(0); // orientation
    out_.i16(font.bold ? 700 : 400);
    out_.logFontBytes(font.italic, kTurkishCharset);
    // Cut to 31 bytes so that at least one zero ends the name in its 32-byte field. With one byte
    // per character the cut can't split a letter.
    QByteArray face = WindowsTurkishEncoding::encode(font.family).left(kFaceNameBytes - 1);
    face.resize(kFaceNameBytes, '\0');
    out_.bytes(face);
    end();
}

// A width of zero or less gives the null pen, which draws no outline. The index is unused for the
// reason given in createFont.
void WmfCanvas::createPen(int, const QColor& colour, int widthUnits) {
    begin(kCreatePenIndirect);
    out_.u16(widthUnits > 0 ? kSolid : kNullPen);
    out_.i16(clamped(std::max(widthUnits, 0)));
    out_.i16(0);
    out_.u32(MetafileRecordWriter::colorRef(colour));
    end();
}

// An invalid colour means no fill and gives the null brush.
void WmfCanvas::createBrush(int, const QColor& fill) {
    begin(kCreateBrushIndirect);
    out_.u16(fill.isValid() ? kSolid : kNullBrush);
    out_.u32(fill.isValid() ? MetafileRecordWriter::colorRef(fill) : 0);
    out_.u16(0);
    end();
}

void WmfCanvas::selectObject(int index) {
    begin(kSelectObject);
    out_.u16(static_cast<quint16>(index));
    end();
}

// Frees the entry in the player's table, which the next object created may take; the drawer's own
// count of entries has to follow the same rule.
void WmfCanvas::deleteObject(int index) {
    begin(kDeleteObject);
    out_.u16(static_cast<quint16>(index));
    end();
}

void WmfCanvas::setTextColour(const QColor& colour) {
    begin(kSetTextColor);
    out_.u32(MetafileRecordWriter::colorRef(colour));
    end();
}

void WmfCanvas::setTextAlign(quint16 align) {
    begin(kSetTextAlign);
    out_.u16(align);
    end();
}

void WmfCanvas::textOut(const MetafileTextLine& line, const QRect& clip) {
    const QByteArray text = WindowsTurkishEncoding::encode(line.text);
    begin(kExtTextOut);
    point(line.at);
    // The count is that of the encoded bytes, without the padding end() may add.
    out_.i16(clamped(static_cast<int>(text.size())));
    out_.u16(kClipped);
    out_.i16(clamped(clip.left()));
    out_.i16(clamped(clip.top()));
    // Left plus width, because QRect::right() is one less: a clip from 10 with width 100 ends at
    // 110, not 109. The clip rectangle is stored as left, top, right, bottom, unlike the reversed
    // parameters of rectangle().
    out_.i16(clamped(clip.left() + clip.width()));
    out_.i16(clamped(clip.top() + clip.height()));
    out_.bytes(text);
    end();
}

void WmfCanvas::pointRecord(quint16 type, QPoint point) {
    begin(type);
    this->point(point);
    end();
}

void WmfCanvas::moveTo(QPoint point) {
    pointRecord(kMoveTo, point);
}

void WmfCanvas::lineTo(QPoint point) {
    pointRecord(kLineTo, point);
}

// Bottom, right, top, left: the reversed parameter order again.
void WmfCanvas::rectangle(const QRect& rect) {
    begin(kRectangle);
    out_.i16(clamped(rect.top() + rect.height()));
    out_.i16(clamped(rect.left() + rect.width()));
    out_.i16(clamped(rect.top()));
    out_.i16(clamped(rect.left()));
    end();
}

void WmfCanvas::picture(const QRect& rect, const QImage& image) {
    const DeviceIndependentBitmap bitmap(image, rect.size());
    begin(kStretchDib);
    out_.u32(kSourceCopy);
    out_.u16(0); // colours are RGB values
    // Reversed as well: source height and width, source y and x, then the height, width and
    // position on the sheet. The source size is the bitmap's own, which need not equal the
    // target's, so the player stretches it.
    out_.i16(clamped(bitmap.height()));
    out_.i16(clamped(bitmap.width()));
    out_.i16(0);
    out_.i16(0);
    out_.i16(clamped(rect.height()));
    out_.i16(clamped(rect.width()));
    point(rect.topLeft());
    out_.bytes(bitmap.bytes());
    end();
}

// `tableSize` is the number of entries the player must provide for objects. The end record is 6
// bytes, 3 words, and counts towards the total size.
QByteArray WmfCanvas::finish(int tableSize) {
    begin(kEof);
    end();
    const qsizetype meta = kPlaceableHeaderSize;
    // The offsets 6, 10 and 12 are where the constructor left zeros in the second header. The
    // placeable header in front is not part of the size.
    out_.setU32At(meta + 6, static_cast<quint32>((out_.size() - meta) / 2));
    out_.setU16At(meta + 10, static_cast<quint16>(tableSize));
    out_.setU32At(meta + 12, largestRecord_);
    return out_.data();
}
