/*
 * Builds the bands of a read report once, in the constructor, and then refills the same detail
 * band for each row. Header titles and detail cells are both made from the columns, so they line
 * up. needData() puts the next row's texts, colours, alignments and rule into the labels kept in
 * cells_ and tells whether there was a row. row_ only moves forward, so a layout serves a single
 * preparation, while rows() can still be read afterwards.
 */
#include "ReadReportLayout.h"

#include "ReportFonts.h"

namespace {

constexpr int Width = 1900; // the A4 sheet's 190 mm between the margins
constexpr int FooterHeight = 70;
constexpr int EmptyFooterHeight = 5;
// The strip is 60 high and ends at 360, so the default header height of 370 leaves 10 units below
// it.
constexpr int StripTop = 300;

FontSpec font(double points, bool bold = false) {
    return FontSpec{ReportFonts::family(), points, bold};
}

void addVariable(ReportBand& band, int top, SystemVariable variable, const QString& pattern) {
    // The block ends at 1400 + 500 = 1900, flush with the right margin.
    Label& label =
        band.addLabel(QRect(1400, top, 500, 45), font(8), Qt::AlignRight | Qt::AlignVCenter);
    label.text = pattern;
    label.variable = variable;
}

QColor colourOf(const QString& name) {
    // A name other than red, the empty one included, gives black.
    return name == QLatin1String("red") ? QColor(Qt::red) : QColor(Qt::black);
}

} // namespace

ReadReportLayout::ReadReportLayout(const QString& title, std::vector<ReadReportColumn> columns,
                                   const ReadReportHeader& header, std::vector<ListedRow> rows,
                                   int headerHeight)
    : ReportLayout(PageSetup::a4Portrait().setMargins(10, 10, 10, 10)),
      columns_(std::move(columns)), rows_(std::move(rows)) {
    // columns_ must be filled by now, since both the header and the detail band read it.
    addPageHeader(title, header, headerHeight);
    addDetail();
    addBand(BandKind::Summary, 0);
    addPageFooter(header);
}

std::vector<ReadReportColumn> ReadReportLayout::guardAndEventColumns() {
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    // The columns leave gaps so that neighbouring texts do not touch: the first ends at 400 and
    // the second starts at 430.
    return {
        {QStringLiteral("Güvenlik Görevlisi"), 0, 400, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Kontrol Noktası"), 430, 600, left},
        {QStringLiteral("Zaman"), 1050, 340, left},
        {QStringLiteral("Süre"), 1400, 180, left},
        {QStringLiteral("Olay"), 1600, 300, left},
    };
}

QStringList ReadReportLayout::columnTitles() const {
    QStringList titles;
    for (const ReadReportColumn& column : columns_)
        titles << column.title;
    return titles;
}

void ReadReportLayout::addPageHeader(const QString& title, const ReadReportHeader& header,
                                     int height) {
    ReportBand& band = addBand(BandKind::PageHeader, height);
    header_ = &band;
    band.addFrame({QRect(0, StripTop, Width, 60), Qt::black, QColor(), 3});
    // The label is kept because title() reads the report's title back from it.
    Baslik = &band.addLabel(QRect(0, 0, Width, 60), font(10, true), Qt::AlignCenter);
    Baslik->text = title;
    Label& company = band.addLabel(QRect(0, 70, Width, 55), font(10, true), Qt::AlignCenter);
    company.text = header.company;
    addVariable(band, 140, SystemVariable::Date, QStringLiteral("%1"));
    addVariable(band, 190, SystemVariable::Time, QStringLiteral("%1"));
    addVariable(band, 240, SystemVariable::PageNumber, QStringLiteral("Sayfa ... : %1"));
    addHeaderPair(band, 140, QStringLiteral("Başlangıç :"), header.start);
    addHeaderPair(band, 190, QStringLiteral("Bitiş :"), header.end);
    addHeaderPair(band, 240, QStringLiteral("Vardelon :"), header.probe);
    for (const ReadReportColumn& column : columns_) {
        // The titles stand 5 units inside the strip above and below: 305 to 355 within 300 to 360.
        band.addLabel(QRect(column.left, StripTop + 5, column.width, 50), font(8, true),
                      column.alignment)
            .text = column.title;
    }
}

void ReadReportLayout::addHeaderPair(ReportBand& band, int top, const QString& caption,
                                     const QString& value) {
    const int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    band.addLabel(QRect(0, top, 230, 45), font(8, true), alignment).text = caption;
    band.addLabel(QRect(240, top, 900, 45), font(8), alignment).text = value;
}

void ReadReportLayout::addDetail() {
    detail_ = &addBand(BandKind::Detail, LineHeight);
    // The addresses of the labels are kept while more are added, so the band must not move them.
    // The column's own alignment is used because a virtual alignmentOf() called during
    // construction would not reach a derived class.
    for (const ReadReportColumn& column : columns_)
        cells_.push_back(&detail_->addLabel(QRect(column.left, 0, column.width, LineHeight),
                                            font(8), column.alignment));
}

void ReadReportLayout::addPageFooter(const ReadReportHeader& header) {
    // Without a checking operator the footer keeps only a sliver, and no signature.
    const bool signedOff = !header.user.isEmpty();
    ReportBand& band = addBand(BandKind::PageFooter, signedOff ? FooterHeight : EmptyFooterHeight);
    if (!signedOff)
        return;
    const int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    band.addLabel(QRect(0, 15, 1000, 45), font(8), alignment).text =
        QStringLiteral("Kontrol eden: ") + header.user;
    band.addLabel(QRect(1300, 15, 600, 45), font(8), alignment).text = QStringLiteral("İmza :");
}

int ReadReportLayout::alignmentOf(int column, const ListedRow&) const {
    return columns_[column].alignment;
}

void ReadReportLayout::setRule(const QString& line) {
    // The band serves row after row, so the previous row's rule has to go first.
    std::vector<BandLine>& lines = detail_->lines();
    lines.clear();
    if (line.isEmpty())
        return;
    // A non-empty value other than "above" puts the rule at the bottom, at 45 - 2 = 43.
    const int y = line == QLatin1String("above") ? 1 : LineHeight - 2;
    lines.push_back({QPoint(0, y), QPoint(Width, y), Qt::black, 2});
}

bool ReadReportLayout::needData() {
    if (row_ >= rows_.size())
        return false;
    const ListedRow& row = rows_[row_++];
    // A row may be shorter than the columns: value() then gives an empty string, which clears the
    // text left by the previous row and prints in black.
    for (int column = 0; column < static_cast<int>(cells_.size()); ++column) {
        Label& cell = *cells_[column];
        cell.text = row.cells.value(column);
        cell.colour = colourOf(row.colours.value(column));
        cell.alignment = alignmentOf(column, row);
    }
    setRule(row.line);
    return true;
}
