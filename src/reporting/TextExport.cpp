/*
 * Lays prepared pages out as plain text. write() takes the cell size from gridOf() and gives it to
 * text(), which joins the pages; pageText() turns the top of a row into a line and rowText()
 * places each text at the column found by startColumn(). Positions are rounded to the nearest
 * cell, and a row or text whose place is already taken moves forward, so nothing written is
 * overwritten.
 */
#include "TextExport.h"

#include "ExportFiles.h"
#include "ReportFonts.h"
#include "TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
const QChar kFormFeed(0x0C);

// The font most texts of the band use, compared by family, size and style.
std::optional<FontSpec> commonestFont(const PreparedReport& report, std::optional<BandKind> band) {
    std::map<std::tuple<QString, double, bool, bool>, int> counts;
    for (const PreparedPage& page : report.pages)
        for (const Primitive& primitive : page.primitives)
            if (const auto* text = std::get_if<TextRun>(&primitive);
                text && (!band || text->origin.band == *band))
                ++counts[{text->font.family, text->font.pointSize, text->font.bold,
                          text->font.italic}];
    if (counts.empty())
        return std::nullopt;
    // On equal counts the first font in the map's key order wins, so the choice does not depend on
    // the order of the pages.
    const auto commonest = std::max_element(counts.begin(), counts.end(),
                                            [](auto& a, auto& b) { return a.second < b.second; });
    const auto& [family, size, bold, italic] = commonest->first;
    return FontSpec{family, size, bold, italic};
}

QString flattened(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return text;
}

int gridIndex(double units, double cell) {
    // With a cell of 50 units, 130 units gives 2.6 and so index 3; a position before the origin
    // becomes 0.
    return std::max(0, static_cast<int>(std::lround(units / cell)));
}
} // namespace

TextGrid TextExport::gridOf(const PreparedReport& report) {
    std::optional<FontSpec> body = commonestFont(report, BandKind::Detail);
    if (!body)
        body = commonestFont(report, std::nullopt);
    // A report without any text still needs a cell size, so a 10 point font stands in.
    const FontSpec font = body.value_or(FontSpec{ReportFonts::family(), 10});
    TextMeasurer measurer;
    const QFontMetricsF& metrics = measurer.metrics(font);
    return {metrics.averageCharWidth(), metrics.lineSpacing()};
}

QString TextExport::text(const PreparedReport& report, const TextGrid& grid) {
    QString text;
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0)
            text += kFormFeed;
        text += pageText(report, static_cast<int>(i), grid);
    }
    return text;
}

QString TextExport::pageText(const PreparedReport& report, int pageIndex, const TextGrid& grid) {
    const QRect area = report.setup.contentRect();
    QString text;
    int line = 0; // the next line to write on
    for (const TextRow& row : ReportTextRows::ofPage(report.pages[pageIndex], pageIndex)) {
        const int target = gridIndex(row.top - area.top(), grid.lineHeight);
        for (; line < target; ++line)
            text += QLatin1Char('\n');
        text += rowText(row, area.left(), grid);
        text += QLatin1Char('\n');
        ++line;
    }
    return text;
}

QString TextExport::rowText(const TextRow& row, int left, const TextGrid& grid) {
    QString line;
    for (const TextRun* run : row.cells) {
        const QString text = flattened(run->text);
        const int earliest = line.isEmpty() ? 0 : static_cast<int>(line.size()) + 1;
        // After "abc" the earliest column is 4. The maximum also lifts a negative start, such as a
        // right edge at column 5 with 8 characters, so the padding count cannot be negative.
        const int start = std::max(earliest, startColumn(*run, text.size(), left, grid));
        line += QString(start - line.size(), QLatin1Char(' '));
        line += text;
    }
    return line;
}

int TextExport::startColumn(const TextRun& run, int textLength, int left, const TextGrid& grid) {
    const QRect& rect = run.rect;
    // A right edge at column 40 with 6 characters starts at 34; a centre at column 20 with 5
    // characters starts at 18.
    if (run.alignment & Qt::AlignRight)
        return gridIndex(rect.left() + rect.width() - left, grid.characterWidth) - textLength;
    if (run.alignment & Qt::AlignHCenter)
        return gridIndex(rect.left() + rect.width() / 2.0 - left, grid.characterWidth) -
               textLength / 2;
    return gridIndex(rect.left() - left, grid.characterWidth);
}

ExportOutcome TextExport::write(const ReportDocument& report, const QString& path) {
    const PreparedReport& pages = report.pages();
    return ExportFiles::saveWhole(path, text(pages, gridOf(pages)).toUtf8());
}
