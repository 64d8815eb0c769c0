/*
 * Turns the prepared pages into RTF, one paragraph per text row, and saves the result as one file.
 * The body is built first because cellText numbers fonts and colours as it meets them; the tables
 * are written afterwards but stand ahead of the body in the file. Positions are converted by
 * twips(), and texts, font names and the title pass through encodeText.
 */
#include "RtfExport.h"

#include "ExportFiles.h"
#include "ReportTextRows.h"
#include "WindowsTurkishEncoding.h"

#include <QList>
#include <QStringView>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwipsPerUnit = 1440.0 / (25.4 * kUnitsPerMm);

int twips(int units) {
    return static_cast<int>(std::lround(units * kTwipsPerUnit));
}

QByteArray number(int value) {
    return QByteArray::number(value);
}

QByteArray unicodeEscape(char16_t unit) {
    return "\\u" + number(static_cast<int16_t>(unit)) + '?';
}

void appendCharacter(QByteArray& rtf, char32_t character) {
    switch (character) {
    case '\\':
    case '{':
    case '}':
        rtf += '\\';
        rtf += static_cast<char>(character);
        return;
    case '\n':
        rtf += "\\line ";
        return;
    case '\t':
        rtf += "\\tab ";
        return;
    default:
        break;
    }
    // Other control characters, a carriage return among them, are dropped; line feed and tab were
    // handled above.
    if (character < 0x20)
        return;
    if (character < 0x80) {
        rtf += static_cast<char>(character);
        return;
    }
    // A reader decodes these bytes by the \ansicpg1254 in the file's head, so the two must agree:
    // ş goes out as \'fe.
    if (const auto byte = WindowsTurkishEncoding::byteOf(character)) {
        rtf += "\\'" + QByteArray::number(*byte, 16).rightJustified(2, '0');
        return;
    }
    const QString units = QString::fromUcs4(&character, 1);
    for (QChar unit : units)
        rtf += unicodeEscape(unit.unicode());
}

// The fonts and colours of the document's tables, numbered in order of first use.
template <typename T> class Numbering {
public:
    // Values are only appended, so an index already written into the body stays right.
    int indexOf(const T& value) {
        const auto found = std::find(values_.begin(), values_.end(), value);
        if (found != values_.end())
            return static_cast<int>(found - values_.begin());
        values_.push_back(value);
        return static_cast<int>(values_.size() - 1);
    }
    const std::vector<T>& values() const { return values_; }

private:
    std::vector<T> values_;
};

struct Tables {
    Numbering<QString> fonts;
    Numbering<QRgb> colours;
};

QByteArray fontTable(const Numbering<QString>& fonts) {
    QByteArray rtf = "{\\fonttbl";
    for (std::size_t i = 0; i < fonts.values().size(); ++i)
        rtf += "{\\f" + number(static_cast<int>(i)) + "\\fswiss\\fcharset162 " +
               RtfExport::encodeText(fonts.values()[i]) + ";}";
    return rtf + "}\n";
}

QByteArray colourTable(const Numbering<QRgb>& colours) {
    // Entry 0 stays the reader's automatic colour; the report's colours follow from 1.
    QByteArray rtf = "{\\colortbl;";
    for (QRgb colour : colours.values())
        rtf += "\\red" + number(qRed(colour)) + "\\green" + number(qGreen(colour)) + "\\blue" +
               number(qBlue(colour)) + ';';
    return rtf + "}\n";
}

QByteArray pageSetup(const PageSetup& setup) {
    const QRect sheet = setup.pageRect();
    const QRect body = setup.contentRect();
    // QRect's right() and bottom() both lie one inside the edge, so their differences give the
    // margins without a correction.
    QByteArray rtf = "\\paperw" + number(twips(sheet.width())) + "\\paperh" +
                     number(twips(sheet.height())) + "\\margl" +
                     number(twips(body.left() - sheet.left())) + "\\margr" +
                     number(twips(sheet.right() - body.right())) + "\\margt" +
                     number(twips(body.top() - sheet.top())) + "\\margb" +
                     number(twips(sheet.bottom() - body.bottom()));
    if (setup.isLandscape())
        rtf += "\\landscape";
    return rtf + "\\sectd\n";
}

enum class Tab { None, Left, Centre, Right };

struct Stop {
    Tab kind;
    int position; // twips from the left margin
};

// The stop sits at the edge or middle that the text is aligned to. With the margin at 100, a
// right-aligned text from 1500, 400 wide, gets its stop at 1800 units: right() is 1899, plus one,
// less 100.
Stop stopOf(const TextRun& cell, int marginLeft, bool first) {
    if (cell.alignment & Qt::AlignRight)
        return {Tab::Right, twips(cell.rect.right() + 1 - marginLeft)};
    if (cell.alignment & Qt::AlignHCenter)
        return {Tab::Centre, twips(cell.rect.left() + cell.rect.width() / 2 - marginLeft)};
    const int position = twips(cell.rect.left() - marginLeft);
    // A first text at the margin needs no tab to reach its place.
    return {first && position <= 0 ? Tab::None : Tab::Left, std::max(position, 0)};
}

// Takes a copy to sort, because paragraph still matches its own list to the cells by index.
QByteArray tabStops(std::vector<Stop> stops) {
    std::sort(stops.begin(), stops.end(),
              [](const Stop& a, const Stop& b) { return a.position < b.position; });
    QByteArray rtf;
    for (const Stop& stop : stops) {
        if (stop.kind == Tab::None)
            continue;
        if (stop.kind == Tab::Right)
            rtf += "\\tqr";
        else if (stop.kind == Tab::Centre)
            rtf += "\\tqc";
        rtf += "\\tx" + number(stop.position);
    }
    return rtf;
}

QByteArray cellText(const TextRun& cell, Tables& tables) {
    // The braces confine the formatting to this cell. \fs counts half points, so 8.5 pt is written
    // as 17.
    QByteArray rtf = "{\\f" + number(tables.fonts.indexOf(cell.font.family)) + "\\fs" +
                     number(static_cast<int>(std::lround(cell.font.pointSize * 2)));
    if (cell.font.bold)
        rtf += "\\b";
    if (cell.font.italic)
        rtf += "\\i";
    // The numbering starts at 0, but entry 0 of the colour table is the automatic colour, hence
    // the one added.
    rtf += "\\cf" + number(tables.colours.indexOf(cell.colour.rgb()) + 1) + ' ';
    return rtf + RtfExport::encodeText(cell.text) + '}';
}

// One line of a sheet: the space above it keeps the gap to the line before, the
// line spacing keeps its height, so the lines stand where they stand on the sheet.
QByteArray paragraph(const TextRow& row, int gapAbove, int marginLeft, bool pageBreak,
                     Tables& tables) {
    std::vector<Stop> stops;
    for (std::size_t i = 0; i < row.cells.size(); ++i)
        stops.push_back(stopOf(*row.cells[i], marginLeft, i == 0));
    // A tall text can push the previous row's bottom below this row's top; the negative gap then
    // counts as none.
    QByteArray rtf = "\\pard\\plain\\sa0\\sb" + number(twips(std::max(gapAbove, 0))) + "\\sl" +
                     number(twips(row.bottom - row.top)) + "\\slmult0" + tabStops(stops);
    if (pageBreak)
        rtf += "\\page";
    // The space ends the last control word and is not printed.
    rtf += ' ';
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        if (stops[i].kind != Tab::None)
            rtf += "\\tab";
        rtf += cellText(*row.cells[i], tables);
    }
    return rtf + "\\par\n";
}

QByteArray body(const PreparedReport& report, Tables& tables) {
    const QRect content = report.setup.contentRect();
    QByteArray rtf;
    for (std::size_t page = 0; page < report.pages.size(); ++page) {
        const bool pageBreak = page > 0;
        const std::vector<TextRow> rows =
            ReportTextRows::ofPage(report.pages[page], static_cast<int>(page));
        // An empty page after the first still needs its break, or the following pages would move
        // up by one sheet.
        if (rows.empty() && pageBreak)
            rtf += "\\pard\\plain\\page\\par\n";
        int above = content.top();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rtf += paragraph(rows[i], rows[i].top - above, content.left(), pageBreak && i == 0,
                             tables);
            above = rows[i].bottom;
        }
    }
    return rtf;
}

} // namespace

QByteArray RtfExport::encodeText(const QString& text) {
    QByteArray rtf;
    rtf.reserve(text.size());
    for (char32_t character : QStringView(text).toUcs4())
        appendCharacter(rtf, character);
    return rtf;
}

ExportOutcome RtfExport::write(const ReportDocument& report, const QString& path) {
    Tables tables;
    // Seeding fixes the first entries before the body asks for any: Tahoma is font 0 and black is
    // colour 1.
    tables.fonts.indexOf(QStringLiteral("Tahoma")); // \deff0
    tables.colours.indexOf(QColor(Qt::black).rgb());
    const QByteArray text = body(report.pages(), tables);
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1254\\deff0\\uc1\n";
    rtf += fontTable(tables.fonts);
    rtf += colourTable(tables.colours);
    rtf += "{\\info{\\title " + encodeText(report.title()) + "}}\n";
    rtf += pageSetup(report.pages().setup);
    rtf += text;
    rtf += "}\n";
    return ExportFiles::saveWhole(path, rtf);
}
