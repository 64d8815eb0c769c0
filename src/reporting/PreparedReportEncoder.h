#pragma once

#include "ByteWriter.h"
#include "PreparedReport.h"

#include <vector>

// Turns prepared pages into the body of a report file (ReportFileLayout.h).
// Fonts go into one table that the texts refer to by index: a report repeats
// a handful of fonts over hundreds of thousands of texts.
class PreparedReportEncoder {
public:
    static QByteArray encode(const PreparedReport& report);

private:
    explicit PreparedReportEncoder(const PreparedReport& report);

    void setup(const PageSetup& setup);
    void fonts();
    void page(const PreparedPage& page);
    void primitive(const TextRun& run);
    void primitive(const LineRun& run);
    void primitive(const FrameRun& run);
    void primitive(const PictureRun& run);
    void origin(quint8 tag, const PrimitiveOrigin& origin);
    void point(const QPoint& point);
    void rect(const QRect& rect);
    void colour(const QColor& colour);
    quint32 fontIndex(const FontSpec& font) const;

    std::vector<FontSpec> fonts_;
    ByteWriter out_;
};
