/*
 * Rebuilds a report from the bytes of a report file, front to back in the order the encoder writes
 * them: sheet size and margins, font table, then the pages with their primitives. The readers
 * share one cursor, in_, so the order of the calls is the file format. The small readers report
 * bad input by failing that cursor and still return a value; primitive() and its callers turn the
 * failure into an empty result. Fonts come before pages because a text holds only an index into
 * them.
 */
#include "PreparedReportDecoder.h"

#include "ReportFileLayout.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>

using namespace ReportFileLayout;

namespace {
// Both ends are included. The finiteness test turns away infinities and NaN, which a raw double
// from the file can hold.
bool within(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}
} // namespace

std::optional<PreparedReport> PreparedReportDecoder::decode(QByteArrayView body) {
    PreparedReportDecoder decoder(body);
    std::optional<PageSetup> setup = decoder.setup();
    if (!setup || !decoder.fonts())
        return std::nullopt;
    PreparedReport report;
    report.setup = *setup;
    // A page takes at least kMinPageBytes, so a count that the remaining bytes could not hold is
    // caught before the vector grows.
    report.pages.resize(decoder.in_.count(kMinPageBytes));
    for (PreparedPage& page : report.pages)
        if (!decoder.page(page))
            return std::nullopt;
    // Left-over bytes mean the body is not exactly one report, so even fully read pages are thrown
    // away.
    if (!decoder.in_.atEnd())
        return std::nullopt;
    return report;
}

std::optional<PageSetup> PreparedReportDecoder::setup() {
    const double width = in_.f64();
    const double height = in_.f64();
    double margins[4];
    for (double& margin : margins)
        margin = in_.f64();
    // within() lets zero pass, so a sheet without width or height needs tests of its own.
    if (in_.failed() || !within(width, 0, kMaxSheetMm) || !within(height, 0, kMaxSheetMm) ||
        width <= 0 || height <= 0)
        return std::nullopt;
    // Margins, unlike the sides, may be zero or negative.
    for (double margin : margins)
        if (!within(margin, -kMaxSheetMm, kMaxSheetMm))
            return std::nullopt;
    PageSetup setup(width, height);
    setup.setMargins(margins[0], margins[1], margins[2], margins[3]);
    return setup;
}

bool PreparedReportDecoder::fonts() {
    fonts_.resize(in_.count(kMinFontBytes));
    for (FontSpec& font : fonts_) {
        font.family = in_.string();
        font.pointSize = in_.f64();
        const quint8 style = in_.u8();
        // A style bit other than bold and italic rejects the body instead of being dropped.
        if (in_.failed() || !within(font.pointSize, 0, kMaxPointSize) ||
            (style & ~(kBold | kItalic)) != 0)
            return false;
        font.bold = style & kBold;
        font.italic = style & kItalic;
    }
    return !in_.failed();
}

bool PreparedReportDecoder::page(PreparedPage& page) {
    const quint32 count = in_.count(kMinPrimitiveBytes);
    page.primitives.reserve(count);
    for (quint32 index = 0; index < count; ++index) {
        std::optional<Primitive> next = primitive();
        if (!next)
            return false;
        page.primitives.push_back(std::move(*next));
    }
    return !in_.failed();
}

std::optional<Primitive> PreparedReportDecoder::primitive() {
    const quint8 tag = in_.u8();
    const PrimitiveOrigin where = origin();
    // The tag is checked before the cast, so the switch below meets only known primitives.
    if (in_.failed() || tag > kLastTag)
        return std::nullopt;
    Primitive result;
    switch (PrimitiveTag(tag)) {
    case PrimitiveTag::Text:
        result = text(where);
        break;
    case PrimitiveTag::Line:
        result = line(where);
        break;
    case PrimitiveTag::Frame:
        result = frame(where);
        break;
    case PrimitiveTag::Picture:
        result = picture(where);
        break;
    }
    // Failures inside text(), line(), frame() and picture() are noticed here; what they return
    // must not be used before this test.
    if (in_.failed())
        return std::nullopt;
    return result;
}

TextRun PreparedReportDecoder::text(PrimitiveOrigin origin) {
    TextRun run;
    run.origin = origin;
    run.text = in_.string();
    run.rect = rect();
    const quint32 font = in_.u32();
    run.colour = colour();
    run.alignment = in_.i32();
    // The index is checked against the table that fonts() loaded: with two fonts, 0 and 1 pass and
    // 2 fails the body.
    if (font >= fonts_.size() || (run.alignment & ~kAlignmentFlags) != 0)
        in_.fail();
    else
        run.font = fonts_[font];
    return run;
}

LineRun PreparedReportDecoder::line(PrimitiveOrigin origin) {
    LineRun run;
    run.origin = origin;
    run.from = point();
    run.to = point();
    run.colour = colour();
    run.widthUnits = penWidth();
    return run;
}

FrameRun PreparedReportDecoder::frame(PrimitiveOrigin origin) {
    FrameRun run;
    run.origin = origin;
    run.rect = rect();
    run.colour = colour();
    run.fill = colour();
    run.widthUnits = penWidth();
    return run;
}

PictureRun PreparedReportDecoder::picture(PrimitiveOrigin origin) {
    PictureRun run;
    run.origin = origin;
    run.rect = rect();
    run.image = image();
    return run;
}

PrimitiveOrigin PreparedReportDecoder::origin() {
    const quint8 band = in_.u8();
    const qint32 row = in_.i32();
    // Relies on PageFooter staying the last BandKind. A row of -1 (kNoRow) is valid, -2 is not.
    if (band > quint8(BandKind::PageFooter) || row < kNoRow)
        in_.fail();
    return {BandKind(band), row};
}

QPoint PreparedReportDecoder::point() {
    const int x = in_.i32();
    return {x, in_.i32()};
}

QRect PreparedReportDecoder::rect() {
    const QPoint topLeft = point();
    // The second point is the bottom right corner, which QRect counts as inside: corners 0, 0 and
    // 99, 49 make 100 × 50.
    return {topLeft, point()};
}

QColor PreparedReportDecoder::colour() {
    const quint8 valid = in_.u8();
    // An invalid colour is the single byte 0 with no components after it; reading them anyway
    // would shift everything that follows.
    if (valid == 0)
        return {};
    if (valid != 1) {
        in_.fail();
        return {};
    }
    quint16 rgba[4];
    for (quint16& component : rgba)
        component = in_.u16();
    return QColor::fromRgba64(rgba[0], rgba[1], rgba[2], rgba[3]);
}

int PreparedReportDecoder::penWidth() {
    const qint32 width = in_.i32();
    if (width < 0 || width > kMaxPenUnits)
        in_.fail();
    return width;
}

QImage PreparedReportDecoder::image() {
    const quint8 format = in_.u8();
    const qint32 width = in_.i32();
    const qint32 height = in_.i32();
    const QByteArrayView png = in_.bytes(in_.count(1));
    // Checked before the number is used as a QImage::Format, since toPixelFormat() below needs a
    // real one.
    if (in_.failed() || format >= QImage::NImageFormats) {
        in_.fail();
        return {};
    }
    // A null picture is stored as no format and no PNG bytes; bytes here would contradict that.
    if (format == QImage::Format_Invalid) {
        if (!png.isEmpty())
            in_.fail();
        return {};
    }
    // The PNG's own header must name the size the body gave before anything
    // is decoded, and that size must be one a report can hold: a few bytes of
    // PNG may otherwise unpack into hundreds of megabytes.
    const QByteArray pngData = QByteArray::fromRawData(png.data(), png.size());
    QBuffer buffer;
    // pngData only points into the body, so the PNG is not copied; the body has to stay alive
    // until the reader is done.
    buffer.setData(pngData);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // Both sides are below 2^31, so their product fits; the bytes are not multiplied out.
    const qint64 bits = QImage::toPixelFormat(QImage::Format(format)).bitsPerPixel();
    // bits > 0 is tested before the division. At 32 bits a pixel the limit is a quarter of
    // kMaxPictureBytes in pixels.
    const bool plausible = width > 0 && height > 0 && bits > 0 &&
                           qint64(width) * height <= kMaxPictureBytes * 8 / bits;
    QImage image;
    // The order matters: size() needs only the header, and read() unpacks the pixels only once
    // that size has agreed.
    if (!plausible || reader.size() != QSize(width, height) || !reader.read(&image) ||
        image.size() != QSize(width, height)) {
        in_.fail();
        return {};
    }
    // PNG does not record the QImage format, so the reader may pick another one than the picture
    // had; the stored format is restored here.
    return image.format() == QImage::Format(format) ? image
                                                    : image.convertToFormat(QImage::Format(format));
}
