/*
 * Shrinks a picture to the space it is given, flattens it onto white and stores it as a header and
 * rows of pixels. The flattening fixes the format at three bytes per pixel, which the row loop
 * depends on.
 */
#include "DeviceIndependentBitmap.h"

#include "MetafileRecordWriter.h"

#include <QPainter>

namespace {
QImage onWhite(const QImage& image, QSize largest) {
    QImage sized = image;
    // Keeps the target at one unit or more each way, so scaling never gets an empty size.
    largest = largest.expandedTo(QSize(1, 1));
    if (image.width() > largest.width() || image.height() > largest.height())
        sized = image.scaled(largest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A null image has size 0 by 0 and comes out as one white pixel.
    QImage flat(sized.size().expandedTo(QSize(1, 1)), QImage::Format_RGB888);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, sized);
    return flat;
}
} // namespace

DeviceIndependentBitmap::DeviceIndependentBitmap(const QImage& image, QSize largest) {
    const QImage flat = onWhite(image, largest);
    width_ = flat.width();
    height_ = flat.height();
    // Rounds up to a multiple of four: 5 pixels take 15 bytes and are stored in 16.
    const int rowBytes = (width_ * 3 + 3) / 4 * 4;
    MetafileRecordWriter out;
    out.u32(kHeaderSize);
    out.i32(width_);
    out.i32(height_); // positive: bottom row first
    out.u16(1);       // planes
    out.u16(24);      // bits per pixel
    out.u32(0);       // BI_RGB
    out.u32(static_cast<quint32>(rowBytes * height_));
    out.i32(0); // pixels per metre, unknown
    out.i32(0);
    out.u32(0); // colours used
    out.u32(0); // important colours
    // Reused for every row; the loop leaves the padding bytes at the end untouched, so they stay
    // zero.
    QByteArray row(rowBytes, '\0');
    for (int y = height_ - 1; y >= 0; --y) {
        const uchar* pixel = flat.constScanLine(y);
        for (int x = 0; x < width_; ++x) {
            // Stored blue, green, red.
            row[x * 3] = static_cast<char>(pixel[x * 3 + 2]);
            row[x * 3 + 1] = static_cast<char>(pixel[x * 3 + 1]);
            row[x * 3 + 2] = static_cast<char>(pixel[x * 3]);
        }
        out.bytes(row);
    }
    bytes_ = out.data();
}
