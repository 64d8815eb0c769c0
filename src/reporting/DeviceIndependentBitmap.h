#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// A picture as the metafiles carry it: a BITMAPINFOHEADER followed by 24-bit
// rows, bottom row first, each padded to four bytes. Transparent parts are laid
// on white, since 24 bits keep no transparency.
class DeviceIndependentBitmap {
public:
    static constexpr int kHeaderSize = 40;

    // `image` no larger than `largest` (keeping its proportions): a picture is
    // never stored finer than the place it is printed in.
    explicit DeviceIndependentBitmap(const QImage& image, QSize largest);

    int width() const { return width_; }
    int height() const { return height_; }
    // The header and the rows together; the rows start at kHeaderSize.
    const QByteArray& bytes() const { return bytes_; }
    int rowsSize() const { return static_cast<int>(bytes_.size()) - kHeaderSize; }

private:
    int width_ = 0;
    int height_ = 0;
    QByteArray bytes_;
};
