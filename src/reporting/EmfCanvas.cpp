/*
 * Builds an enhanced metafile in memory, record by record. The constructor writes the header with
 * empty totals and sets the text background; each drawing call then appends its record between
 * begin() and end(), which fill in the size and keep the count. Fonts, pens and brushes live in a
 * table whose indices the caller picks, so an object has to be created before it is selected.
 * finish() comes last: it closes the file and puts the totals into the header.
 */
#include "EmfCanvas.h"

#include "DeviceIndependentBitmap.h"
#include "MetafileTextLayout.h"

#include <algorithm>

namespace {
// Record types.
constexpr quint32 kHeader = 1;
constexpr quint32 kEof = 14;
constexpr quint32 kSetBkMode = 18;
constexpr quint32 kSetTextAlign = 22;
constexpr quint32 kSetTextColor = 24;
constexpr quint32 kMoveToEx = 27;
constexpr quint32 kSelectObject = 37;
constexpr quint32 kCreatePen = 38;
constexpr quint32 kCreateBrushIndirect = 39;
constexpr quint32 kDeleteObject = 40;
constexpr quint32 kRectangle = 43;
constexpr quint32 kLineTo = 54;
constexpr quint32 kStretchDiBits = 81;
constexpr quint32 kExtCreateFontIndirectW = 82;
constexpr quint32 kExtTextOutW = 84;

constexpr quint32 kTransparent = 1;
constexpr quint32 kCompatibleGraphics = 1;
constexpr quint32 kClipped = 0x0004;
// Zero means solid for pens and brushes alike, but "draw nothing" is 5 for a pen and 1 for a
// brush.
constexpr quint32 kSolid = 0;
constexpr quint32 kNullPen = 5;
constexpr quint32 kNullBrush = 1;
constexpr quint32 kSourceCopy = 0x00CC0020;
constexpr int kFaceNameChars = 32;

// The header with both extensions (pixel format, micrometres); the description follows it.
constexpr quint32 kHeaderSize = 108;
// Counted from the start of the buffer, which works because the header is its first record. They
// must move along with any change to the fields written before them.
constexpr qsizetype kBytesOffset = 48;
constexpr qsizetype kRecordsOffset = 52;
constexpr qsizetype kHandlesOffset = 56;
// The fixed part of EMR_EXTTEXTOUTW, before its string.
constexpr quint32 kTextOutFixedSize = 76;
// The fixed part of EMR_STRETCHDIBITS, before the bitmap's header.
constexpr quint32 kStretchFixedSize = 80;

void utf16(MetafileRecordWriter& out, const QString& text) {
    for (QChar unit : text)
        out.u16(unit.unicode());
}
} // namespace

EmfCanvas::EmfCanvas(const PageSetup& setup, const QString& description) {
    const QRect sheet = setup.pageRect();
    // "application\0picture\0\0", as readers expect the description.
    const QString text = QStringLiteral("Vardelon") + QChar(0) + description + QChar(0) + QChar(0);
    begin(kHeader);
    inclusiveRect(sheet); // bounds, in device units
    // The frame, in hundredths of a millimetre: ten per unit.
    out_.i32(sheet.left() * 10);
    out_.i32(sheet.top() * 10);
    // The frame includes its last hundredth: a sheet 2100 units wide from 0 ends at 20999.
    out_.i32((sheet.left() + sheet.width()) * 10 - 1);
    out_.i32((sheet.top() + sheet.height()) * 10 - 1);
    out_.u32(kSignature);
    out_.u32(0x10000);
    out_.u32(0); // bytes, filled in by finish()
    out_.u32(0); // records, filled in by finish()
    out_.u16(0); // handles, filled in by finish()
    out_.u16(0);
    // Counted in UTF-16 units, the three zeros included.
    out_.u32(static_cast<quint32>(text.size()));
    out_.u32(kHeaderSize);
    out_.u32(0);             // palette entries
    out_.i32(sheet.width()); // the reference device in pixels ...
    out_.i32(sheet.height());
    // Whole millimetres drop a fraction, which the micrometres below keep: at ten units to the
    // millimetre, 2105 units give 210 mm but 210500 micrometres.
    out_.i32(sheet.width() / kUnitsPerMm); // ... and in millimetres
    out_.i32(sheet.height() / kUnitsPerMm);
    out_.u32(0); // no pixel format
    out_.u32(0);
    out_.u32(0);                                                        // not OpenGL
    out_.u32(static_cast<quint32>(sheet.width() * 1000 / kUnitsPerMm)); // micrometres
    out_.u32(static_cast<quint32>(sheet.height() * 1000 / kUnitsPerMm));
    utf16(out_, text);
    end();
    // Otherwise the default opaque mode would paint a box of background colour behind each text.
    oneValue(kSetBkMode, kTransparent);
}

// Leaves the size at zero for end() to fill in. Only one start is remembered, so records cannot be
// nested.
void EmfCanvas::begin(quint32 type) {
    recordStart_ = out_.size();
    out_.u32(type);
    out_.u32(0);
}

void EmfCanvas::end() {
    // Padded before the size is taken, because a record's size must be a multiple of four and
    // include its padding.
    out_.padTo(4);
    out_.setU32At(recordStart_ + 4, static_cast<quint32>(out_.size() - recordStart_));
    ++records_;
}

void EmfCanvas::oneValue(quint32 type, quint32 value) {
    begin(type);
    out_.u32(value);
    end();
}

void EmfCanvas::point(QPoint point) {
    out_.i32(point.x());
    out_.i32(point.y());
}

// QRect's right() is left + width - 1: a rectangle at 10 that is 5 wide ends at 14 here and at 15
// in edgeRect().
void EmfCanvas::inclusiveRect(const QRect& rect) {
    out_.i32(rect.left());
    out_.i32(rect.top());
    out_.i32(rect.right());
    out_.i32(rect.bottom());
}

void EmfCanvas::edgeRect(const QRect& rect) {
    out_.i32(rect.left());
    out_.i32(rect.top());
    out_.i32(rect.left() + rect.width());
    out_.i32(rect.top() + rect.height());
}

void EmfCanvas::createFont(int index, const FontSpec& font) {
    begin(kExtCreateFontIndirectW);
    out_.u32(static_cast<quint32>(index));
    out_.i32(MetafileTextLayout::fontHeight(font));
    out_.i32(0); // width: the font's own
    out_.i32(0); // escapement
    out_.i32(0); // orientation
    out_.i32(font.bold ? 700 : 400);
    out_.logFontBytes(font.italic, kTurkishCharset);
    // The name field is always 32 units long; cutting at 31 leaves room for at least one closing
    // zero.
    QString face = font.family.left(kFaceNameChars - 1);
    face.resize(kFaceNameChars, QChar(0));
    utf16(out_, face);
    end();
}

void EmfCanvas::createPen(int index, const QColor& colour, int widthUnits) {
    begin(kCreatePen);
    out_.u32(static_cast<quint32>(index));
    // A width of zero or less takes the null pen, since a solid pen of width 0 would still draw a
    // line one pixel wide.
    out_.u32(widthUnits > 0 ? kSolid : kNullPen);
    // The record stores the width as a point, of which only x counts.
    point(QPoint(std::max(widthUnits, 0), 0));
    out_.u32(MetafileRecordWriter::colorRef(colour));
    end();
}

void EmfCanvas::createBrush(int index, const QColor& fill) {
    begin(kCreateBrushIndirect);
    out_.u32(static_cast<quint32>(index));
    // An invalid colour means no fill: the null brush leaves the inside of a shape as it is.
    out_.u32(fill.isValid() ? kSolid : kNullBrush);
    out_.u32(fill.isValid() ? MetafileRecordWriter::colorRef(fill) : 0);
    out_.u32(0);
    end();
}

void EmfCanvas::selectObject(int index) {
    oneValue(kSelectObject, static_cast<quint32>(index));
}

void EmfCanvas::deleteObject(int index) {
    oneValue(kDeleteObject, static_cast<quint32>(index));
}

void EmfCanvas::setTextColour(const QColor& colour) {
    oneValue(kSetTextColor, MetafileRecordWriter::colorRef(colour));
}

void EmfCanvas::setTextAlign(quint16 align) {
    oneValue(kSetTextAlign, align);
}

void EmfCanvas::textOut(const MetafileTextLine& line, const QRect& clip) {
    const auto chars = static_cast<quint32>(line.text.size());
    // The string is padded to four bytes so that the advances start aligned: 5 letters take 10
    // bytes, stored in 12, and the advances begin at 76 + 12 = 88.
    const quint32 stringBytes = (chars * 2 + 3) / 4 * 4;
    begin(kExtTextOutW);
    inclusiveRect(clip); // bounds
    out_.u32(kCompatibleGraphics);
    out_.f32(0); // scales: unused in the compatible mode
    out_.f32(0);
    point(line.at);
    out_.u32(chars);
    out_.u32(kTextOutFixedSize);
    // Makes the rectangle that follows cut off whatever part of the letters falls outside it.
    out_.u32(kClipped);
    edgeRect(clip);
    out_.u32(kTextOutFixedSize + stringBytes); // the advances follow the string
    utf16(out_, line.text);
    out_.padTo(4);
    // The record needs one advance for each code unit, so missing ones are written as zero to keep
    // its length right.
    for (quint32 i = 0; i < chars; ++i)
        out_.i32(i < line.advances.size() ? line.advances[i] : 0);
    end();
}

void EmfCanvas::moveTo(QPoint point) {
    begin(kMoveToEx);
    // The parameter hides the method of the same name, hence `this->`.
    this->point(point);
    end();
}

void EmfCanvas::lineTo(QPoint point) {
    begin(kLineTo);
    this->point(point);
    end();
}

// Drawn with the pen and brush selected at that moment. The right and bottom edges are left out
// when it is drawn, so edgeRect() makes the shape cover `rect` exactly.
void EmfCanvas::rectangle(const QRect& rect) {
    begin(kRectangle);
    edgeRect(rect);
    end();
}

void EmfCanvas::picture(const QRect& rect, const QImage& image) {
    // The bitmap may have fewer pixels than `rect` has units; the reader stretches it over the
    // whole rectangle.
    const DeviceIndependentBitmap bitmap(image, rect.size());
    begin(kStretchDiBits);
    inclusiveRect(rect); // bounds
    point(rect.topLeft());
    out_.i32(0); // source x, y
    out_.i32(0);
    out_.i32(bitmap.width());
    out_.i32(bitmap.height());
    out_.u32(kStretchFixedSize);
    out_.u32(DeviceIndependentBitmap::kHeaderSize);
    // The rows follow the bitmap's header, at 80 + 40 = 120 bytes into the record.
    out_.u32(kStretchFixedSize + DeviceIndependentBitmap::kHeaderSize);
    out_.u32(static_cast<quint32>(bitmap.rowsSize()));
    out_.u32(0); // colours are RGB values
    out_.u32(kSourceCopy);
    out_.i32(rect.width());
    out_.i32(rect.height());
    out_.bytes(bitmap.bytes());
    end();
}

QByteArray EmfCanvas::finish(int tableSize) {
    begin(kEof);
    out_.u32(0);  // palette entries
    out_.u32(16); // their offset
    out_.u32(20); // this record's size again
    end();
    // Set only after the closing record has ended, because both totals include it.
    out_.setU32At(kBytesOffset, static_cast<quint32>(out_.size()));
    out_.setU32At(kRecordsOffset, records_);
    // Never below 1, as entry 0 of the table is the metafile itself.
    out_.setU16At(kHandlesOffset, static_cast<quint16>(std::max(tableSize, 1)));
    return out_.data();
}
