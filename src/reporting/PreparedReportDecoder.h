#pragma once

#include "ByteReader.h"
#include "PreparedReport.h"

#include <optional>
#include <vector>

// Reads the body of a report file (ReportFileLayout.h) back into prepared
// pages. The bytes may be anything: every count is checked against the bytes
// left before anything is reserved, every enumeration and measure against its
// range, and a body that is not exactly one report gives nothing at all.
class PreparedReportDecoder {
public:
    static std::optional<PreparedReport> decode(QByteArrayView body);

private:
    explicit PreparedReportDecoder(QByteArrayView body) : in_(body) {}

    std::optional<PageSetup> setup();
    bool fonts();
    bool page(PreparedPage& page);
    std::optional<Primitive> primitive();
    TextRun text(PrimitiveOrigin origin);
    LineRun line(PrimitiveOrigin origin);
    FrameRun frame(PrimitiveOrigin origin);
    PictureRun picture(PrimitiveOrigin origin);
    PrimitiveOrigin origin();
    QPoint point();
    QRect rect();
    QColor colour();
    int penWidth();
    QImage image();

    ByteReader in_;
    std::vector<FontSpec> fonts_;
};
