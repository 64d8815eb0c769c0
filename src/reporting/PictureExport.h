#pragma once

#include "ExportFormat.h"
#include "PreparedReport.h"

#include <QImage>

class QIODevice;

// Writes a report as pictures (BMP, JPEG, GIF), one file per page: "NAME.ext",
// "NAME_2.ext", "NAME_3.ext", ... Each page is painted by PagePainter on white
// at kDotsPerInch.
class PictureExport {
public:
    // A sheet of A4 at 150 dpi is 1240 × 1754 pixels: text of 8 points stays
    // readable, and a page stays well below a megabyte as JPEG.
    static constexpr int kDotsPerInch = 150;
    static constexpr int kJpegQuality = 90;

    // `format` is one of Bmp, Jpeg and Gif.
    static ExportOutcome write(const PreparedReport& report, ExportFormat format,
                               const QString& path);

    // The page painted on a white picture of the page's size at kDotsPerInch.
    static QImage render(const PreparedPage& page, const PageSetup& setup);

private:
    static bool encode(const QImage& page, ExportFormat format, QIODevice& device, QString* error);
};
