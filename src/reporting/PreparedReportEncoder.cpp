/*
 * Writes a report as one sequence of bytes whose field order the decoder repeats exactly, so a
 * change here needs the same change there. The constructor first walks the pages to gather the
 * distinct fonts, because the table is written ahead of the texts that refer to it. Then encode()
 * writes the sheet, the fonts and the pages into out_, each list led by its count.
 */
#include "PreparedReportEncoder.h"

#include "ReportFileLayout.h"

#include <QBuffer>
#include <algorithm>

using namespace ReportFileLayout;

QByteArray PreparedReportEncoder::encode(const PreparedReport& report) {
    PreparedReportEncoder encoder(report);
    encoder.setup(report.setup);
    encoder.fonts();
    encoder.out_.u32(quint32(report.pages.size()));
    for (const PreparedPage& page : report.pages)
        encoder.page(page);
    return encoder.out_.result();
}

PreparedReportEncoder::PreparedReportEncoder(const PreparedReport& report) {
    // Fonts keep the order of their first appearance: texts in fonts A, B, A give the table A, B
    // and the indexes 0, 1, 0.
    for (const PreparedPage& page : report.pages)
        for (const Primitive& primitive : page.primitives)
            if (const auto* text = std::get_if<TextRun>(&primitive);
                text && std::find(fonts_.begin(), fonts_.end(), text->font) == fonts_.end())
                fonts_.push_back(text->font);
}

void PreparedReportEncoder::setup(const PageSetup& setup) {
    // After the two sides come left, top, right and bottom, the order in which the decoder hands
    // them to setMargins().
    for (double mm : {setup.widthMm(), setup.heightMm(), setup.leftMm(), setup.topMm(),
                      setup.rightMm(), setup.bottomMm()})
        out_.f64(mm);
}

void PreparedReportEncoder::fonts() {
    out_.u32(quint32(fonts_.size()));
    for (const FontSpec& font : fonts_) {
        out_.string(font.family);
        out_.f64(font.pointSize);
        out_.u8((font.bold ? kBold : 0) | (font.italic ? kItalic : 0));
    }
}

void PreparedReportEncoder::page(const PreparedPage& page) {
    out_.u32(quint32(page.primitives.size()));
    // this-> is needed because the loop variable hides the methods of the same name. The overload
    // is chosen by type, so a new kind of primitive without one does not compile.
    for (const Primitive& primitive : page.primitives)
        std::visit([this](const auto& run) { this->primitive(run); }, primitive);
}

void PreparedReportEncoder::primitive(const TextRun& run) {
    origin(quint8(PrimitiveTag::Text), run.origin);
    out_.string(run.text);
    rect(run.rect);
    out_.u32(fontIndex(run.font));
    colour(run.colour);
    out_.i32(run.alignment);
}

void PreparedReportEncoder::primitive(const LineRun& run) {
    origin(quint8(PrimitiveTag::Line), run.origin);
    point(run.from);
    point(run.to);
    colour(run.colour);
    out_.i32(run.widthUnits);
}

void PreparedReportEncoder::primitive(const FrameRun& run) {
    origin(quint8(PrimitiveTag::Frame), run.origin);
    rect(run.rect);
    colour(run.colour);
    colour(run.fill);
    out_.i32(run.widthUnits);
}

void PreparedReportEncoder::primitive(const PictureRun& run) {
    origin(quint8(PrimitiveTag::Picture), run.origin);
    rect(run.rect);
    // The format is stored beside the PNG, which does not keep it. A null image gives
    // Format_Invalid, 0 × 0 and a length of 0, the form the decoder reads as no picture.
    out_.u8(quint8(run.image.format()));
    out_.i32(run.image.width());
    out_.i32(run.image.height());
    QByteArray png;
    if (!run.image.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        run.image.save(&buffer, "PNG");
    }
    out_.u32(quint32(png.size()));
    out_.bytes(png);
}

void PreparedReportEncoder::origin(quint8 tag, const PrimitiveOrigin& origin) {
    out_.u8(tag);
    out_.u8(quint8(origin.band));
    out_.i32(origin.row);
}

void PreparedReportEncoder::point(const QPoint& point) {
    out_.i32(point.x());
    out_.i32(point.y());
}

void PreparedReportEncoder::rect(const QRect& rect) {
    // right() and bottom() are the last points inside: QRect(10, 20, 100, 50) is written as 10,
    // 20, 109, 69.
    out_.i32(rect.left());
    out_.i32(rect.top());
    out_.i32(rect.right());
    out_.i32(rect.bottom());
}

void PreparedReportEncoder::colour(const QColor& colour) {
    out_.u8(colour.isValid() ? 1 : 0);
    if (!colour.isValid())
        return;
    const QRgba64 rgba = colour.rgba64();
    for (quint16 component : {rgba.red(), rgba.green(), rgba.blue(), rgba.alpha()})
        out_.u16(component);
}

quint32 PreparedReportEncoder::fontIndex(const FontSpec& font) const {
    // The constructor has seen the report's texts, so their fonts are found; a missing one would
    // give the table's size, an index the decoder refuses.
    return quint32(std::find(fonts_.begin(), fonts_.end(), font) - fonts_.begin());
}
