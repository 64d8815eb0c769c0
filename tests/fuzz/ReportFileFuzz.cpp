// Report files (.mrp) are opened from wherever the user picks them: another
// program's file, a cut download, a damaged disk. The input is read twice: as a
// whole file (the header's checks), and as the body of a file whose header and
// checksum are right, so that the mutations reach the body's own checks. Either
// read must neither crash, nor read past the end, nor allocate for counts the
// bytes do not hold; and a body it accepts must be written and read back as the
// same report. Pictures travel as PNG, which holds straight alpha of 8 or 16
// bits: a picture in a premultiplied or floating-point format may come back
// with its translucent pixels rounded, so a report with one need only read back.
#include "reporting/ReportFile.h"

#include <algorithm>
#include <cstdlib>

namespace {
bool roundsPixels(const Primitive& primitive) {
    const auto* picture = std::get_if<PictureRun>(&primitive);
    if (!picture)
        return false;
    const QPixelFormat pixels = picture->image.pixelFormat();
    return pixels.premultiplied() == QPixelFormat::Premultiplied ||
           pixels.typeInterpretation() == QPixelFormat::FloatingPoint;
}

bool hasRoundedPictures(const PreparedReport& report) {
    return std::any_of(report.pages.begin(), report.pages.end(), [](const PreparedPage& page) {
        return std::any_of(page.primitives.begin(), page.primitives.end(), roundsPixels);
    });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    ReportFile::fromBytes(bytes);
    const std::optional<PreparedReport> report = ReportFile::fromBytes(ReportFile::wrap(bytes));
    if (!report)
        return 0;
    const std::optional<PreparedReport> again = ReportFile::fromBytes(ReportFile::toBytes(*report));
    if (!again || (*again != *report && !hasRoundedPictures(*report)))
        std::abort();
    return 0;
}
