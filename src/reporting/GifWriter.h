#pragma once

#include <QImage>
#include <QString>

class QIODevice;

// Writes a picture as a GIF through giflib (Qt reads GIF but cannot write it).
// GIF holds 256 colours: the picture is mapped onto a fixed palette, the
// 6×6×6 colour cube (black, white, pure red, green and blue and the other
// colours reports use among them, each kept exact) and 40 further greys for the
// softened edges of black text.
class GifWriter {
public:
    static QList<QRgb> palette();
    // The picture in `device`, or false and giflib's reason in `error`.
    static bool write(const QImage& image, QIODevice& device, QString* error);
};
