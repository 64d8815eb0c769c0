/*
 * Lays out a list report as bands and feeds it row by row. The constructor builds the bands and
 * keeps pointers to the labels that are read or filled later; needData then copies the next row
 * into the detail labels. prepare ties this together: it reads the table, hands the layout to
 * ReportPreparer and wraps the pages in a document. A layout serves one run, since row_ only moves
 * forward.
 */
#include "TFrListeRp.h"

#include "ReportDocument.h"
#include "ReportFonts.h"
#include "ReportPreparer.h"
#include "core/AppConfig.h"

namespace {

constexpr int Width = 1900; // the A4 sheet's 190 mm between the margins
constexpr int HeaderHeight = 330;
constexpr int LineHeight = 50;
constexpr int FooterHeight = 70;

// The columns of the strip and of the detail lines: left edge and width.
struct Column {
    int left;
    int width;
};
// The columns leave gaps between them and end at Width: 1540 + 360 = 1900.
constexpr Column NoColumn{0, 150};
constexpr Column NameColumn{220, 800};
constexpr Column KindColumn{1040, 480};
constexpr Column IdColumn{1540, 360};

QRect cell(const Column& column, int top, int height) {
    return QRect(column.left, top, column.width, height);
}

FontSpec font(double points, bool bold = false) {
    return FontSpec{ReportFonts::family(), points, bold};
}

// The pattern is stored as the label's text; %1 marks the place of the variable's value.
void addVariable(ReportBand& band, const QRect& rect, SystemVariable variable,
                 const QString& pattern, int alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    Label& label = band.addLabel(rect, font(8), alignment);
    label.text = pattern;
    label.variable = variable;
}

} // namespace

TFrListeRp::TFrListeRp(QList<ListeRow> rows)
    : ReportLayout(PageSetup::a4Portrait().setMargins(10, 10, 10, 10)), rows_(std::move(rows)) {
    addPageHeader();
    addDetail();
    // Nothing follows the last line; the band is there for the layout's shape
    // and takes no room, so a full last page never spills onto a blank one.
    addBand(BandKind::Summary, 0);
    addPageFooter();
}

void TFrListeRp::addPageHeader() {
    ReportBand& band = addBand(BandKind::PageHeader, HeaderHeight);
    // The address is kept while more labels are added below, so a band must not move its labels as
    // it grows.
    Baslik =
        &band.addLabel(QRect(0, 0, Width, 90), font(14, true), Qt::AlignHCenter | Qt::AlignVCenter);
    Baslik->text = QStringLiteral("Vardelon Hafızasındaki TOM Listesi");
    SirketAdi =
        &band.addLabel(QRect(0, 110, 1300, 60), font(10, true), Qt::AlignLeft | Qt::AlignVCenter);
    addVariable(band, QRect(1400, 110, 500, 45), SystemVariable::Date, QStringLiteral("%1"),
                Qt::AlignRight | Qt::AlignVCenter);
    addVariable(band, QRect(1400, 160, 500, 45), SystemVariable::Time, QStringLiteral("%1"),
                Qt::AlignRight | Qt::AlignVCenter);
    addVariable(band, QRect(1400, 210, 500, 45), SystemVariable::PageNumber,
                QStringLiteral("Sayfa ... : %1"), Qt::AlignRight | Qt::AlignVCenter);
    // The frame runs from 265 to 325, inside the band's 330, and the titles, from 270 to 320, stay
    // within it.
    band.addFrame({QRect(0, 265, Width, 60), Qt::black, QColor(), 3});
    const std::pair<Column, QString> titles[] = {
        {NoColumn, QStringLiteral("No")},
        {NameColumn, QStringLiteral("İsim")},
        {KindColumn, QStringLiteral("Tür")},
        {IdColumn, QStringLiteral("ID")},
    };
    for (const auto& [column, text] : titles) {
        // No other column shares the number column's left edge, so the edge identifies it; its
        // title is aligned right like the numbers beneath.
        const int alignment =
            (column.left == NoColumn.left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        band.addLabel(cell(column, 270, 50), font(9, true), alignment).text = text;
    }
    // The lambda holds this, so the layout must stay at its address until printing ends.
    band.setBeforePrint([this] {
        PageHeaderBand1BeforePrint();
        return true;
    });
}

void TFrListeRp::PageHeaderBand1BeforePrint() {
    SirketAdi->text = AppConfig.Firma;
}

void TFrListeRp::addDetail() {
    ReportBand& band = addBand(BandKind::Detail, LineHeight);
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    QRSICIL =
        &band.addLabel(cell(NoColumn, 0, LineHeight), font(9), Qt::AlignRight | Qt::AlignVCenter);
    QRAD = &band.addLabel(cell(NameColumn, 0, LineHeight), font(9), left);
    QRTIPAD = &band.addLabel(cell(KindColumn, 0, LineHeight), font(9), left);
    QRTOMID = &band.addLabel(cell(IdColumn, 0, LineHeight), font(9), left);
}

void TFrListeRp::addPageFooter() {
    ReportBand& band = addBand(BandKind::PageFooter, FooterHeight);
    band.addLine({QPoint(0, 5), QPoint(Width, 5), Qt::black, 3});
    addVariable(band, QRect(0, 15, 300, 45), SystemVariable::Date, QStringLiteral("%1"));
    addVariable(band, QRect(300, 15, 300, 45), SystemVariable::Time, QStringLiteral("%1"));
    addVariable(band, QRect(1400, 15, 500, 45), SystemVariable::PageNumber,
                QStringLiteral("Sayfa %1"), Qt::AlignRight | Qt::AlignVCenter);
}

int TFrListeRp::pagesFor(int rows) {
    const int body = PageSetup::a4Portrait().contentRect().height() - HeaderHeight - FooterHeight;
    // Whole lines only: a remainder lower than LineHeight holds no further row.
    const int perPage = body / LineHeight;
    // Rounds up: with 47 lines to a page, 47 rows need one page and 48 need (48 + 46) / 47 = 2. No
    // rows would give 0, which qMax raises to 1.
    return qMax(1, (rows + perPage - 1) / perPage);
}

bool TFrListeRp::needData() {
    // row_ starts at -1 and is the index of the row last shown. At the end it is left alone, so a
    // further call returns false again, and an empty list returns false at once.
    if (row_ + 1 >= rows_.size())
        return false;
    const ListeRow& row = rows_[++row_];
    // A row without a number prints blank rather than as 0.
    QRSICIL->text = row.sicil ? QString::number(*row.sicil) : QString();
    QRAD->text = row.ad;
    QRTIPAD->text = row.tipAd;
    QRTOMID->text = row.tomId;
    return true;
}

std::shared_ptr<const ReportDocument> TFrListeRp::prepare(const QSqlDatabase& database,
                                                          PreparationObserver* observer) {
    TFrListeRp layout(ListeTable::read(database));
    std::optional<PreparedReport> pages = ReportPreparer(layout, observer).prepare();
    if (!pages)
        return nullptr;
    return std::make_shared<const ReportDocument>(layout.title(), Tag, std::move(*pages));
}
