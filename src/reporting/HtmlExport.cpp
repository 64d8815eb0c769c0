/*
 * Builds the whole page as one string, a block per sheet, by visiting each sheet's primitives in
 * order with PageWriter. Pictures are written to disk during that walk, while the page itself is
 * saved last, so it does not appear before the files it refers to. If a picture or the page fails,
 * the pictures written so far are removed and the failure is returned.
 */
#include "HtmlExport.h"

#include "ExportFiles.h"
#include "HtmlPictureFolder.h"

#include <algorithm>
#include <cstdlib>

namespace {

// QString::number() writes a decimal point whatever the locale, which CSS requires; a comma would
// make the length invalid.
QString mm(int units) {
    return QString::number(units / double(kUnitsPerMm)) + QLatin1String("mm");
}

QString colourOf(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

// Offsets count from the sheet's corner, because div.sayfa in head() is the positioned parent of
// these boxes.
QString boxStyle(const QRect& rect) {
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4")
        .arg(mm(rect.left()), mm(rect.top()), mm(rect.width()), mm(rect.height()));
}

// Escaping comes first; the other way round the "<br/>" tags would be escaped too and show as
// text.
QString escaped(const QString& text) {
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return html;
}

QString horizontalAlignment(int alignment) {
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (alignment & Qt::AlignRight)
        return QStringLiteral("right");
    if (alignment & Qt::AlignJustify)
        return QStringLiteral("justify");
    return QStringLiteral("left");
}

// div.t in head() is a flex column, so justify-content places the text vertically, and these are
// values of that property.
QString verticalAlignment(int alignment) {
    if (alignment & Qt::AlignVCenter)
        return QStringLiteral("center");
    if (alignment & Qt::AlignBottom)
        return QStringLiteral("flex-end");
    return QStringLiteral("flex-start");
}

// Visitor with an overload for each kind of primitive, appending to the string write() owns. The
// boxes carry no z-index, so a later primitive covers an earlier one and the order of the calls is
// the order of painting.
class PageWriter {
public:
    PageWriter(QString& html, HtmlPictureFolder& pictures) : html_(html), pictures_(pictures) {}

    void operator()(const TextRun& run) {
        QString style = boxStyle(run.rect);
        style +=
            QStringLiteral(";font-family:'%1',sans-serif;font-size:%2pt;color:%3;text-align:%4;"
                           "justify-content:%5")
                .arg(run.font.family.toHtmlEscaped(), QString::number(run.font.pointSize),
                     colourOf(run.colour), horizontalAlignment(run.alignment),
                     verticalAlignment(run.alignment));
        if (run.font.bold)
            style += QLatin1String(";font-weight:bold");
        if (run.font.italic)
            style += QLatin1String(";font-style:italic");
        // Without this the browser would break a long line at the box's width though the report
        // does not wrap it. Line breaks in the text itself still apply.
        if (!(run.alignment & Qt::TextWordWrap))
            style += QLatin1String(";white-space:nowrap");
        // Style and text go in through one arg() call, so a "%1" in the report's text is not taken
        // for a place marker.
        html_ += QStringLiteral("<div class=\"t\" style=\"position:absolute;%1\">%2</div>\n")
                     .arg(style, escaped(run.text));
    }

    void operator()(const LineRun& run) {
        // A width of 0 would give a box with no thickness, so the thinnest line is one unit.
        const int width = std::max(run.widthUnits, 1);
        if (run.from.x() == run.to.x() || run.from.y() == run.to.y()) {
            // A straight rule: a filled box as thick as the pen, centred on the line.
            const bool across = run.from.y() == run.to.y();
            const int length =
                across ? std::abs(run.to.x() - run.from.x()) : std::abs(run.to.y() - run.from.y());
            // Across from (100, 50) to (300, 50) with width 4 the box is left 100, top 48, 200
            // wide and 4 high.
            const QRect box = across ? QRect(std::min(run.from.x(), run.to.x()),
                                             run.from.y() - width / 2, length, width)
                                     : QRect(run.from.x() - width / 2,
                                             std::min(run.from.y(), run.to.y()), width, length);
            html_ += QStringLiteral("<div style=\"position:absolute;%1;background:%2\"></div>\n")
                         .arg(boxStyle(box), colourOf(run.colour));
            return;
        }
        // A sloping line needs SVG. A QRect made from two points includes both, so (10, 10) to
        // (20, 30) gives a box 11 wide and 21 high.
        const QRect box = QRect(run.from, run.to).normalized();
        // The viewBox repeats the box in report units, so the line's ends can be given in sheet
        // coordinates; here it would be "10 10 11 21". Visible overflow keeps the pen's thickness
        // from being cut at the box's edge. The values of the first arg() call hold no "%", so the
        // second finds just %10 and %11.
        html_ += QStringLiteral("<svg style=\"position:absolute;%1;overflow:visible\" "
                                "viewBox=\"%2 %3 %4 %5\"><line x1=\"%6\" y1=\"%7\" x2=\"%8\" "
                                "y2=\"%9\" stroke=\"%10\" stroke-width=\"%11\"/></svg>\n")
                     .arg(boxStyle(box), QString::number(box.left()), QString::number(box.top()),
                          QString::number(std::max(box.width(), 1)),
                          QString::number(std::max(box.height(), 1)), QString::number(run.from.x()),
                          QString::number(run.from.y()), QString::number(run.to.x()),
                          QString::number(run.to.y()))
                     .arg(colourOf(run.colour), QString::number(width));
    }

    void operator()(const FrameRun& run) {
        // border-box keeps the border inside the rectangle; by default CSS would add it outside
        // and the frame would grow by two pen widths.
        QString style = boxStyle(run.rect) + QLatin1String(";box-sizing:border-box");
        if (run.widthUnits > 0)
            style +=
                QStringLiteral(";border:%1 solid %2").arg(mm(run.widthUnits), colourOf(run.colour));
        if (run.fill.isValid())
            style += QStringLiteral(";background:%1").arg(colourOf(run.fill));
        html_ += QStringLiteral("<div style=\"position:absolute;%1\"></div>\n").arg(style);
    }

    void operator()(const PictureRun& run) {
        const QString reference = pictures_.reference(run.image);
        // The failure is not lost: the folder keeps the file's name in failed(), which write()
        // checks after the sheet.
        if (reference.isEmpty())
            return;
        html_ += QStringLiteral("<img src=\"%1\" alt=\"\" style=\"position:absolute;%2\"/>\n")
                     .arg(reference.toHtmlEscaped(), boxStyle(run.rect));
    }

private:
    QString& html_;
    HtmlPictureFolder& pictures_;
};

// The @page size equals the sheet with no margin, so a printed page holds exactly one block.
// Anything reaching beyond the sheet is cut off by overflow: hidden.
QString head(const ReportDocument& report) {
    const QRect sheet = report.pages().setup.pageRect();
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"tr\">\n<head>\n<meta charset=\"utf-8\"/>\n"
               "<title>%1</title>\n<style>\n"
               "@page { size: %2 %3; margin: 0 }\n"
               "body { margin: 0 }\n"
               "div.sayfa { position: relative; overflow: hidden; width: %2; height: %3 }\n"
               "div.t { display: flex; flex-direction: column }\n"
               "</style>\n</head>\n<body>\n")
        .arg(report.title().toHtmlEscaped(), mm(sheet.width()), mm(sheet.height()));
}

} // namespace

ExportOutcome HtmlExport::write(const ReportDocument& report, const QString& path) {
    HtmlPictureFolder pictures(path, QLatin1String(kPictureFolder));
    QString html = head(report);
    const QRect sheet = report.pages().setup.pageRect();
    bool first = true;
    for (const PreparedPage& page : report.pages().pages) {
        // The break goes before every sheet but the first, so no blank sheet follows the last.
        html += QStringLiteral("<div class=\"sayfa\" style=\"width:%1;height:%2%3\">\n")
                    .arg(mm(sheet.width()), mm(sheet.height()),
                         first ? QString()
                               : QStringLiteral(";page-break-before:always;break-before:page"));
        first = false;
        PageWriter writer(html, pictures);
        for (const Primitive& primitive : page.primitives)
            std::visit(writer, primitive);
        html += QLatin1String("</div>\n");
        // Checked once per sheet, so the rest of the sheet is still visited after a failure but no
        // further sheet is begun.
        if (!pictures.failed().isEmpty()) {
            pictures.removeWritten();
            return ExportOutcome::failure(ExportFiles::failureText(pictures.failed()));
        }
    }
    html += QLatin1String("</body>\n</html>\n");
    // UTF-8 has to match the charset that head() declares.
    ExportOutcome outcome = ExportFiles::saveWhole(path, html.toUtf8());
    if (!outcome.ok)
        pictures.removeWritten();
    else
        outcome.files << pictures.written();
    return outcome;
}
