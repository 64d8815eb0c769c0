/*
 * Builds the fixed three-sheet report that the export tests write out, and lists the texts
 * expected back from it. For each sheet report() has addHeader place the title, column heads and
 * footer, then addRow place that sheet's share of the names. The order in which primitives are
 * pushed is part of the contract: texts() walks them in that order and the tests compare lists.
 * Coordinates are in tenths of a millimetre, so the sheet is 2100 by 2970.
 */
#include "ExportSample.h"

#include "reporting/ReportFonts.h"

namespace {

FontSpec font(double size, bool bold = false) {
    return FontSpec{ReportFonts::family(), size, bold};
}

// Beyond the Turkish letters, the rows carry characters that output formats treat specially: angle
// brackets, ampersand and quotes for HTML, braces and backslash for RTF. The emoji takes two
// UTF-16 units, so its name is one unit longer than it looks.
QStringList allNames() {
    return {QStringLiteral("Ağaoğlu Şükrü"),
            QStringLiteral("İsmail Işık"),
            QStringLiteral("<Ali & \"Veli\">"),
            QStringLiteral("Çiğdem Öztürk"),
            QStringLiteral("Ğ ğ Ş ş İ ı Ö ö Ü ü Ç ç"),
            QStringLiteral("Ωmega Yıldız"),
            QStringLiteral("Gülşen 😀 Güler"),
            QStringLiteral("Hüseyin {Bekçi} \\ Doğan"),
            QStringLiteral("Zeynep Ünal")};
}

// The footer is pushed here, before any row, so its text comes ahead of the names in texts().
// pageNumber counts from 1.
void addHeader(PreparedPage& page, int pageNumber) {
    const PrimitiveOrigin header{BandKind::PageHeader, kNoRow};
    page.primitives.push_back(PictureRun{QRect(100, 100, 200, 100), ExportSample::logo(), header});
    page.primitives.push_back(TextRun{QStringLiteral("Vardelon Hafızasındaki TOM Listesi"),
                                      QRect(100, 100, 1900, 100), font(14, true), Qt::darkBlue,
                                      Qt::AlignHCenter | Qt::AlignVCenter, header});
    page.primitives.push_back(LineRun{QPoint(100, 210), QPoint(2000, 210), Qt::black, 3, header});
    const PrimitiveOrigin columns{BandKind::ColumnHeader, kNoRow};
    page.primitives.push_back(
        FrameRun{QRect(100, 230, 1900, 60), Qt::black, QColor(220, 220, 220), 2, columns});
    page.primitives.push_back(TextRun{QStringLiteral("Sıra"), QRect(120, 240, 150, 50),
                                      font(9, true), Qt::black, Qt::AlignRight | Qt::AlignTop,
                                      columns});
    page.primitives.push_back(TextRun{QStringLiteral("Adı Soyadı"), QRect(400, 240, 900, 50),
                                      font(9, true), Qt::black, Qt::AlignLeft | Qt::AlignTop,
                                      columns});
    const PrimitiveOrigin footer{BandKind::PageFooter, kNoRow};
    page.primitives.push_back(TextRun{QStringLiteral("Sayfa %1").arg(pageNumber),
                                      QRect(1500, 2800, 500, 50), font(8), Qt::black,
                                      Qt::AlignRight | Qt::AlignVCenter, footer});
}

// row counts through the whole report from 0, so numbering and the alternating colour carry on
// across sheets: row 3 opens the second sheet as "4" in dark red. The empty fill leaves the frame
// hollow.
void addRow(PreparedPage& page, int row, int top, const QString& name) {
    const PrimitiveOrigin origin{BandKind::Detail, row};
    page.primitives.push_back(TextRun{QString::number(row + 1), QRect(120, top, 150, 50), font(9),
                                      Qt::black, Qt::AlignRight | Qt::AlignTop, origin});
    page.primitives.push_back(TextRun{name, QRect(400, top, 900, 50), font(9),
                                      row % 2 ? QColor(Qt::darkRed) : QColor(Qt::black),
                                      Qt::AlignLeft | Qt::AlignTop, origin});
    page.primitives.push_back(FrameRun{QRect(100, top - 5, 1900, 60), Qt::gray, {}, 1, origin});
}

} // namespace

// A new image is made on each call, so the logos on the sheets are equal in pixels but are not one
// shared instance.
QImage ExportSample::logo() {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    return image;
}

QImage ExportSample::photo() {
    QImage image(30, 30, QImage::Format_ARGB32);
    image.fill(QColor(30, 120, 200));
    return image;
}

QStringList ExportSample::names() {
    return allNames();
}

ReportDocument ExportSample::report(const QString& title) {
    PreparedReport prepared;
    const QStringList rows = allNames();
    // Rounds up so that no name is left over: 9 names on 3 sheets give (9 + 2) / 3 = 3. The second
    // condition of the row loop covers a last sheet that is not full.
    const int perPage = (static_cast<int>(rows.size()) + kPages - 1) / kPages;
    for (int p = 0; p < kPages; ++p) {
        PreparedPage page;
        addHeader(page, p + 1);
        for (int i = 0; i < perPage && p * perPage + i < rows.size(); ++i)
            addRow(page, p * perPage + i, 320 + i * 70, rows[p * perPage + i]);
        if (p == 1)
            page.primitives.push_back(
                PictureRun{QRect(1500, 600, 300, 300), photo(), {BandKind::Summary, kNoRow}});
        prepared.pages.push_back(std::move(page));
    }
    return ReportDocument(title, ReportDocument::kDefaultTag, std::move(prepared));
}

QStringList ExportSample::texts() {
    QStringList texts;
    // Held in a local so that the pages outlive the loops that refer into them.
    const ReportDocument document = report();
    for (const PreparedPage& page : document.pages().pages)
        for (const Primitive& primitive : page.primitives)
            if (const auto* text = std::get_if<TextRun>(&primitive))
                texts << text->text;
    return texts;
}
