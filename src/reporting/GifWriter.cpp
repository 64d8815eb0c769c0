/*
 * Converts the image to 8-bit indices into a fixed palette, then streams it through giflib into
 * the caller's device. write() drives the steps: the palette serves both the conversion and the
 * colour map of the file, so an index means the same colour in both. Errors travel as giflib codes
 * and become text only at the end.
 */
#include "GifWriter.h"

#include <QIODevice>
#include <gif_lib.h>
#include <memory>

namespace {
constexpr int kPaletteSize = 256;
constexpr int kCubeLevels = 6;
constexpr int kColourBits = 8;

// giflib compares the returned count with `length`, so a short write or -1 from the device
// surfaces as an error of the call that was writing.
int writeToDevice(GifFileType* gif, const GifByteType* data, int length) {
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return int(device->write(reinterpret_cast<const char*>(data), length));
}

QString reasonOf(int code) {
    const char* text = GifErrorString(code);
    return text ? QString::fromUtf8(text) : QStringLiteral("GIF hatası %1").arg(code);
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// Null when giflib cannot allocate the map; the loop then does nothing and write() reports the
// lack of memory.
std::unique_ptr<ColorMapObject, MapDeleter> colourMap(const QList<QRgb>& palette) {
    std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(kPaletteSize, nullptr));
    for (int index = 0; map && index < kPaletteSize; ++index)
        map->Colors[index] = {GifByteType(qRed(palette[index])),
                              GifByteType(qGreen(palette[index])),
                              GifByteType(qBlue(palette[index]))};
    return map;
}

// Screen, image and rows of an open GIF; giflib's error code or E_GIF_SUCCEEDED.
int putPicture(GifFileType* gif, QImage& indexed, const ColorMapObject* map) {
    // White is named as the screen's background colour. It is entry 215 of palette(): 5 * 36 + 5 *
    // 6 + 5.
    const int white = int(indexed.colorTable().indexOf(qRgb(255, 255, 255)));
    if (EGifPutScreenDesc(gif, indexed.width(), indexed.height(), kColourBits, white, map) ==
            GIF_ERROR ||
        EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_ERROR)
        return gif->Error;
    for (int y = 0; y < indexed.height(); ++y)
        if (EGifPutLine(gif, indexed.scanLine(y), indexed.width()) == GIF_ERROR)
            return gif->Error;
    return E_GIF_SUCCEEDED;
}
} // namespace

QList<QRgb> GifWriter::palette() {
    QList<QRgb> colours;
    colours.reserve(kPaletteSize);
    // 255 / 5 = 51, so the levels are 0, 51, 102, 153, 204 and 255, and both ends are exact.
    const int step = 255 / (kCubeLevels - 1);
    for (int red = 0; red < kCubeLevels; ++red)
        for (int green = 0; green < kCubeLevels; ++green)
            for (int blue = 0; blue < kCubeLevels; ++blue)
                colours.append(qRgb(red * step, green * step, blue * step));
    // Taken before the loop because the list grows in it: 256 - 216 = 40. Dividing by 41 keeps the
    // greys off black and white, from 6 up to 248.
    const int greys = kPaletteSize - int(colours.size());
    for (int grey = 1; colours.size() < kPaletteSize; ++grey)
        colours.append(
            qRgb(grey * 255 / (greys + 1), grey * 255 / (greys + 1), grey * 255 / (greys + 1)));
    return colours;
}

bool GifWriter::write(const QImage& image, QIODevice& device, QString* error) {
    const QList<QRgb> colours = palette();
    // Nearest colour of the palette, no dithering: text stays solid.
    QImage indexed = image.convertToFormat(QImage::Format_Indexed8, colours,
                                           Qt::ThresholdDither | Qt::AvoidDither);
    const auto map = colourMap(colours);
    int code = E_GIF_SUCCEEDED;
    GifFileType* gif = map ? EGifOpen(&device, writeToDevice, &code) : nullptr;
    if (!gif) {
        *error = reasonOf(map ? code : E_GIF_ERR_NOT_ENOUGH_MEM);
        return false;
    }
    // Must come before putPicture(), since the version is part of the header written with the
    // screen description.
    EGifSetGifVersion(gif, true);
    code = putPicture(gif, indexed, map.get());
    int closeCode = E_GIF_SUCCEEDED;
    // Closing also frees `gif`, so putPicture() has already handed its error back by value. An
    // error on closing counts only when nothing failed earlier, so the first cause is the one
    // reported.
    if (EGifCloseFile(gif, &closeCode) == GIF_ERROR && code == E_GIF_SUCCEEDED)
        code = closeCode;
    if (code != E_GIF_SUCCEEDED)
        *error = reasonOf(code);
    return code == E_GIF_SUCCEEDED;
}
