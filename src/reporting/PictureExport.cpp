/*
 * Writes a report as one picture file a page, each page being rendered to an image, encoded and
 * committed before the next begins. The set is complete or withdrawn: when a page fails, the files
 * already committed in this run are removed. encode() reports its own reason for a failure, while
 * opening and committing leave it to the file.
 */
#include "PictureExport.h"

#include "ExportFileError.h"
#include "ExportFiles.h"
#include "GifWriter.h"
#include "PagePainter.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <cmath>

namespace {
constexpr double kInchesPerMetre = 1 / 0.0254;

void removeAll(const QStringList& files) {
    for (const QString& file : files)
        QFile::remove(file);
}
} // namespace

ExportOutcome PictureExport::write(const PreparedReport& report, ExportFormat format,
                                   const QString& path) {
    if (report.pages.empty())
        return ExportFileError::unwritable(path, QStringLiteral("Raporda sayfa yok."));
    QStringList written;
    for (int index = 0; index < int(report.pages.size()); ++index) {
        const QString name = ExportFiles::pageName(path, index);
        QSaveFile file(name);
        QString reason;
        // The order matters: rendering waits until the file opens, and commit() runs only after
        // encoding succeeds. A page that fails is not in written, and its uncommitted QSaveFile
        // discards what it holds.
        const bool ok = file.open(QIODevice::WriteOnly) &&
                        encode(render(report.pages[index], report.setup), format, file, &reason) &&
                        file.commit();
        if (!ok) {
            // A picture set short of pages is no report: what this run wrote goes too.
            removeAll(written);
            return ExportFileError::unwritable(name,
                                               reason.isEmpty() ? file.errorString() : reason);
        }
        written.append(name);
    }
    return ExportOutcome::success(written);
}

QImage PictureExport::render(const PreparedPage& page, const PageSetup& setup) {
    const double scale = PagePainter::pixelsPerUnit(kDotsPerInch);
    QImage image(PagePainter::pagePixels(setup, scale), QImage::Format_RGB32);
    // The painter sizes fonts by the picture's resolution: set it before painting.
    const int dotsPerMetre = int(std::lround(kDotsPerInch * kInchesPerMetre));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new QImage has undefined pixels, so the paper must be filled before anything is painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter::paint(painter, page, scale);
    return image;
}

bool PictureExport::encode(const QImage& page, ExportFormat format, QIODevice& device,
                           QString* error) {
    // Qt's image plugins read GIF but don't write it, so that format has its own writer. Whatever
    // is neither GIF nor BMP is encoded as JPEG below.
    if (format == ExportFormat::Gif)
        return GifWriter::write(page, device, error);
    QImageWriter writer(&device, format == ExportFormat::Bmp ? "bmp" : "jpeg");
    if (format == ExportFormat::Jpeg)
        writer.setQuality(kJpegQuality);
    const bool ok = writer.write(
        format == ExportFormat::Bmp ? page.convertToFormat(QImage::Format_RGB888) : page);
    // The text is set only on failure, so error must point to a string.
    if (!ok)
        *error = writer.errorString();
    return ok;
}
