#pragma once

#include "reporting/ComplianceDates.h"
#include "reporting/ExportFormat.h"

#include <QString>

#include <optional>
#include <vector>

enum class ChartFileFormat { Png, Svg, Pdf };

// The compliance chart written to a file, whole or not at all: a PNG picture, an
// SVG drawing or a one-page PDF (A4 landscape) whose texts stay text.
class ComplianceChartFile {
public:
    // By the name the command line and the file filters use: "png", "svg", "pdf".
    static std::optional<ChartFileFormat> formatNamed(const QString& name);
    static QString extension(ChartFileFormat format);
    // `chosen` with the format's extension in place of its own, as report files are named.
    static QString fileNameFor(const QString& chosen, ChartFileFormat format);

    static ExportOutcome write(const std::vector<ComplianceDate>& dates, const QString& title,
                               ChartFileFormat format, const QString& path);
};
