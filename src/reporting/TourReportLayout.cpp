/*
 * Builds the bands of a tour report while the layout is made and then reuses their labels for
 * every row that prints. A derived report loads the six detail labels for a row, and listRow
 * copies them into listing_, so the listing follows the printed rows. Two bands have callbacks
 * that run just before they print: the page header's asks rowsEnded_, and the totals page's fills
 * its labels from the counters and from the page header's labels. A run therefore begins with
 * restartRows, which resets the flag and empties the rows and totals left by an earlier run.
 */
#include "TourReportLayout.h"

#include "ReportFonts.h"
#include "core/AppConfig.h"
#include "core/TurkishFormat.h"

namespace {

// Lengths in this layout are tenths of a millimetre, so a RowHeight of 50 is 5 mm of paper.
constexpr int Width = 1900; // the A4 sheet's 190 mm between the margins
constexpr int HeaderHeight = 350;
constexpr int RowHeight = 50;
constexpr int MessageHeight = 125;
constexpr int FooterHeight = 60;
constexpr int EmptyFooterHeight = 12;
// Has to hold what addSummary stacks up: rows start at 380, the first block takes 50 + 7 * 50 + 40
// and ends at 820, the second takes 50 + 9 * 50 + 40 and ends at 1360. Each further counter row
// needs 50 more.
constexpr int SummaryHeight = 1390;
constexpr int Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int Right = Qt::AlignRight | Qt::AlignVCenter;
constexpr int Centre = Qt::AlignHCenter | Qt::AlignVCenter;

FontSpec font(double points, bool bold = false) {
    return FontSpec{ReportFonts::family(), points, bold};
}

// The detail labels from left to right with their column titles.
struct Column {
    int left;
    int width;
    const char* title;
};
// The order here is the order of the label lists in addDetail, clearDetail and listRow and of the
// cells in a listed row, so a column can't be moved or added in one place alone. The last column
// ends at 1450 + 450 = 1900, the full Width.
constexpr Column Columns[] = {
    {0, 420, "Güvenlik Görevlisi"},
    {420, 380, "Kontrol Noktası"},
    {820, 330, "Zaman"},
    {1150, 150, "Süre"},
    {1300, 150, "Olay"},
    {1450, 450, "Açıklama"},
};

QRect cell(const Column& column, int top, int height) {
    return QRect(column.left, top, column.width, height);
}

// One line of the totals. The member pointer lets the table name a counter before there is an
// AuditCounters to read it from. A null caption stands for the text given to addSummary, and a red
// row is left blank while its count is zero.
struct CounterRow {
    const char* caption;
    AuditCounters::Field field;
    bool red;
};
// The totals in two blocks; the Tanımsız caption is the report's own.
constexpr CounterRow PatrolCounters[] = {
    {"Devriye Başlangıcı Normal:", &AuditCounters::NormalTur, false},
    {"Devriye Erken Başlamış", &AuditCounters::ErkenTur, false},
    {"Devriye Geç Başlamış", &AuditCounters::GecTur, false},
    {nullptr, &AuditCounters::TanimsizTur, false},
    {"Devriyeye Çıkılmamış", &AuditCounters::TuraCikilmamis, false},
    {"Devriye Erken Bitirilmiş", &AuditCounters::TurSuresiEksik, false},
    {"Devriye Geç Bitirilmiş:", &AuditCounters::TurSuresiFazla, false},
};
constexpr CounterRow PointCounters[] = {
    {"Kontrol Edilmeyen Nokta:", &AuditCounters::KontrolsuzNokta, false},
    {"Kontrol Edilen Nokta:", &AuditCounters::LNokta, false},
    {"Devriye Dışı Nokta:", &AuditCounters::NoktaTurdaYok, false},
    {"Sıra Hatası:", &AuditCounters::SiraHatasi, false},
    {"Tekrar Kontrol Edilmiş:", &AuditCounters::TekrarKontrol, false},
    {"Erken Kontrol:", &AuditCounters::ErkenKontrol, false},
    {"Geç Kontrol Edilmiş:", &AuditCounters::GecKontrol, false},
    {"Vardelon ucuna metal temas etmiş :", &AuditCounters::YabanciCisim, true},
    {"Vardelon'e Ardarda Çok Sayıda Tanımsız TOM dokundurulmuş", &AuditCounters::TanimsizTom, true},
};

// The listing knows three colour names; a colour other than red or blue is listed as black.
QString colourName(const QColor& colour) {
    if (colour == QColor(Qt::red))
        return QStringLiteral("red");
    if (colour == QColor(Qt::blue))
        return QStringLiteral("blue");
    return QStringLiteral("black");
}

} // namespace

// The header goes both into the listing, under fixed keys, and onto the page labels. The totals
// page is not built here: a report that has one calls addSummary afterwards, and summary_ stays
// null otherwise.
TourReportLayout::TourReportLayout(const QString& title, const TourReportHeader& header,
                                   ReportKind kind)
    : ReportLayout(PageSetup::a4Portrait().setMargins(10, 10, 10, 10)), title_(title) {
    listing_.kind = kind;
    listing_.title = title;
    listing_.header = {{QStringLiteral("Baslangic"), header.rapbas},
                       {QStringLiteral("Bitis"), header.QRLabel10},
                       {QStringLiteral("Vardelon"), header.LbVardelon},
                       {QStringLiteral("Tur"), header.Tur},
                       {QStringLiteral("Firma"), AppConfig.Firma}};
    for (const Column& column : Columns)
        listing_.columns << QString::fromUtf8(column.title);
    addPageHeader(header);
    addDetail();
    addPageFooter(header);
}

QString TourReportLayout::dateTimeText(AuditTime time) {
    return TurkishFormat::dateTimeText(AuditTimeToDayCount(time));
}

// Serves the page header and the totals page alike, so both have the same places for the same
// values. `values` must have room for five pointers: 0 to 3 are start, end, probe and tour, 4 is
// the company. The pointers are used long after this returns, so the band must keep its labels
// where they are while more are added.
void TourReportLayout::addHeading(ReportBand& band, Label** values) {
    band.addLabel(QRect(0, 0, Width, 60), font(10, true), Centre).text = title_;
    Label& company = band.addLabel(QRect(0, 60, Width, 60), font(10, true), Centre);
    company.text = AppConfig.Firma;
    values[4] = &company;
    const std::pair<SystemVariable, const char*> system[] = {
        {SystemVariable::Date, "%1"},
        {SystemVariable::Time, "%1"},
        {SystemVariable::PageNumber, "Sayfa ... : %1"},
    };
    int top = 0;
    // The three labels stack at 0, 45 and 90 on the right. Their text is a pattern whose %1 stands
    // for the system variable's value.
    for (const auto& [variable, pattern] : system) {
        Label& label = band.addLabel(QRect(1500, top, 400, 45), font(8), Right);
        label.text = QString::fromUtf8(pattern);
        label.variable = variable;
        top += 45;
    }
    // This order fixes the indexes in `values`; addPageHeader and QRBand5BeforePrint rely on it.
    const std::pair<QPoint, const char*> captions[] = {
        {QPoint(0, 140), "Başlangıç :"},
        {QPoint(0, 185), "Bitiş :"},
        {QPoint(0, 230), "Vardelon :"},
        {QPoint(900, 230), "Tur :"},
    };
    for (int i = 0; i < 4; ++i) {
        const QPoint at = captions[i].first;
        band.addLabel(QRect(at, QSize(180, 45)), font(8, true), Left).text =
            QString::fromUtf8(captions[i].second);
        // The value starts 190 right of its caption, which is 180 wide. The probe's value thus
        // runs from 190 to 870 and stays clear of the tour's caption at 900.
        values[i] = &band.addLabel(QRect(at + QPoint(190, 0), QSize(680, 45)), font(8), Left);
    }
}

void TourReportLayout::addPageHeader(const TourReportHeader& header) {
    ReportBand& band = addBand(BandKind::PageHeader, HeaderHeight);
    band.addFrame({QRect(0, 285, Width, 60), Qt::black, QColor(), 3});
    Label* values[5] = {};
    addHeading(band, values);
    // The company, the fifth pointer, is kept apart in SirketAdi because restartRows sets it anew.
    std::copy(values, values + 4, headerValues_);
    SirketAdi = values[4];
    headerValues_[0]->text = header.rapbas;
    headerValues_[1]->text = header.QRLabel10;
    headerValues_[2]->text = header.LbVardelon;
    headerValues_[3]->text = header.Tur;
    for (const Column& column : Columns)
        band.addLabel(cell(column, 290, 50), font(8, true), Left).text =
            QString::fromUtf8(column.title);
    // Asked anew for each page, so endRows takes effect on the pages that follow it.
    band.setBeforePrint([this] { return !rowsEnded_; });
}

void TourReportLayout::addDetail() {
    detail_ = &addBand(BandKind::Detail, RowHeight);
    // Pointers to the members, in the order of Columns, so that one loop can create each label and
    // store where it is.
    Label** labels[] = {&isim, &Nokta, &Tarih, &sure, &Durum, &acikla};
    for (int i = 0; i < 6; ++i)
        *labels[i] = &detail_->addLabel(cell(Columns[i], 0, RowHeight), font(8), Left);
    // The point is right-aligned against the time and may reach back under the
    // guard's column, which is empty on read rows: the texts of a metal contact
    // or a burst are longer than a point's name.
    Nokta->rect = QRect(0, 0, Columns[2].left - 20, RowHeight);
    // The widened rectangle ends at 820 - 20 = 800, which leaves a gap of 20 before the time.
    Nokta->alignment = Right;
    // cizgi: drawn under patrol rows only
    detail_->addLine({QPoint(0, RowHeight - 2), QPoint(Width, RowHeight - 2), Qt::black, 2});
}

void TourReportLayout::addPageFooter(const TourReportHeader& header) {
    // With no name the band still exists but takes 12 units in place of 60.
    if (header.kullanici.isEmpty()) {
        addBand(BandKind::PageFooter, EmptyFooterHeight);
        return;
    }
    ReportBand& band = addBand(BandKind::PageFooter, FooterHeight);
    band.addLabel(QRect(0, 10, 900, 45), font(8), Left).text =
        QStringLiteral("Kontrol eden: ") + header.kullanici;
    band.addLabel(QRect(1200, 10, 700, 45), font(8), Left).text = QStringLiteral("İmza :");
}

// The callback set at the end keeps a reference to `counters`, so that object must live until the
// report has been printed. `tanimsizCaption` is only read during this call. Call it once per
// layout: a second call would append to counterLabels_ and put the labels out of step with the
// tables.
void TourReportLayout::addSummary(const AuditCounters& counters, const QString& tanimsizCaption) {
    summary_ = &addBand(BandKind::Summary, SummaryHeight);
    summary_->setStartsNewPage(true);
    addHeading(*summary_, summaryValues_);
    summary_->addLabel(QRect(0, 300, Width, 60), font(10, true), Centre).text =
        QStringLiteral("TOPLAMLAR");
    summary_->addLine({QPoint(850, 360), QPoint(1050, 360), Qt::black, 2});
    int top = 380;
    // `top` runs on from block to block, so the second heading lands 40 below the end of the first
    // block. Generic because the two tables are arrays of different lengths.
    const auto addBlock = [&](const char* heading, const auto& rows) {
        summary_->addLabel(QRect(0, top, 600, 45), font(9, true), Left).text =
            QString::fromUtf8(heading);
        top += 50;
        for (const CounterRow& row : rows) {
            Label& caption = summary_->addLabel(QRect(0, top, 1100, 45), font(8), Right);
            caption.text = row.caption ? QString::fromUtf8(row.caption) : tanimsizCaption;
            Label& value = summary_->addLabel(QRect(1120, top, 300, 45), font(8), Left);
            caption.colour = value.colour = row.red ? QColor(Qt::red) : QColor(Qt::black);
            // Stored in table order; QRBand5BeforePrint finds its labels by walking the same
            // tables in the same order.
            counterLabels_.emplace_back(&caption, &value);
            top += 50;
        }
        top += 40;
    };
    addBlock("DEVRİYE:", PatrolCounters);
    addBlock("KONTROL NOKTALARI:", PointCounters);
    // printsSummary is asked when the band is about to print, not here, so a derived report can
    // decide by how the run went. When it says no, the totals are missing from the listing as
    // well, since the same call fills both.
    summary_->setBeforePrint([this, &counters] {
        if (!printsSummary())
            return false;
        QRBand5BeforePrint(counters);
        return true;
    });
}

// Copies the header values at print time, so the totals page shows what the page header showed,
// and reads the counters as they stand then.
void TourReportLayout::QRBand5BeforePrint(const AuditCounters& counters) {
    for (int i = 0; i < 4; ++i)
        summaryValues_[i]->text = headerValues_[i]->text;
    summaryValues_[4]->text = SirketAdi->text;
    std::size_t index = 0;
    const auto fill = [&](const CounterRow& row) {
        // The index moves on before the early returns below; a hidden row must still use up its
        // pair of labels.
        auto [caption, value] = counterLabels_[index++];
        const qint32 count = counters.*row.field;
        // The two red rows only print when something happened.
        const bool shown = !row.red || count > 0;
        value->text = shown ? QString::number(count) : QString();
        // A red row with count 0 loses both texts and is not listed; with count 3 it prints its
        // caption and "3" and is listed in red.
        if (!shown) {
            caption->text.clear();
            return;
        }
        // Hiding a row cleared its caption, so it is set again from the table for a run where the
        // row shows. The row without a table caption is not red, is therefore not hidden, and
        // still has the text from addSummary.
        caption->text = row.caption ? QString::fromUtf8(row.caption) : caption->text;
        listing_.summary.emplace_back(caption->text, value->text);
        if (!listsRows_)
            return;
        ListedRow listed;
        // Padded to six cells, one per column, so that totals and detail rows have the same shape.
        listed.cells = QStringList{caption->text, value->text, {}, {}, {}, {}};
        const QString colour = colourName(value->colour);
        listed.colours = QStringList{colour, colour, colour, colour, colour, colour};
        listed.band = QStringLiteral("summary");
        listing_.rows.push_back(std::move(listed));
    };
    for (const CounterRow& row : PatrolCounters)
        fill(row);
    for (const CounterRow& row : PointCounters)
        fill(row);
}

// To be called at the start of a run. With rowsEnded_ still set from the last run the page header
// would not print, and with the old rows kept the listing would hold them twice.
void TourReportLayout::restartRows() {
    rowsEnded_ = false;
    listing_.rows.clear();
    listing_.summary.clear();
    SirketAdi->text = AppConfig.Firma;
}

// The same six labels serve each row, so a text or colour not reset here would carry over into the
// next one.
void TourReportLayout::clearDetail() {
    for (Label* label : {isim, Nokta, Tarih, sure, Durum, acikla}) {
        label->text.clear();
        label->colour = Qt::black;
    }
    showLine(false);
}

// Counts on the detail band having the patrol line as its first line, as addDetail leaves it.
void TourReportLayout::showLine(bool shown) {
    detail_->lines().front().visible = shown;
}

// Turns the guard label into a line across the whole width and lets the band grow with the text.
// clearDetail does not bring back the old rectangle, font or height, so the layout stays in this
// form. The other five labels are not emptied here.
void TourReportLayout::showMessage(const QString& text) {
    detail_->setHeightUnits(MessageHeight);
    detail_->setCanGrow(true);
    isim->rect = QRect(0, 37, Width, 112);
    isim->font = font(13);
    isim->alignment = Centre;
    isim->autoSize = true;
    isim->text = text;
    showLine(false);
    // The message leaves room on its page, so the totals, if the report has them, may follow
    // without a page break.
    if (summary_)
        summary_->setStartsNewPage(false);
}

// Takes the labels as they are now, so it belongs after the row is loaded and before the next
// clearDetail.
void TourReportLayout::listRow(const QString& band) {
    if (!listsRows_)
        return;
    // Most rows are black throughout: they share one list of colours, and a row
    // with a coloured label gets a copy of its own when that label is set.
    static const QStringList AllBlack(std::size(Columns), colourName(Qt::black));
    ListedRow row;
    row.colours = AllBlack;
    row.cells.reserve(AllBlack.size());
    for (const Label* label : {isim, Nokta, Tarih, sure, Durum, acikla}) {
        // Until the text is appended below, the number of cells is the index of the current label:
        // for Durum four cells are in, so colours[4] is set. Appending first would shift the
        // colour by one column.
        if (label->colour != QColor(Qt::black))
            row.colours[row.cells.size()] = colourName(label->colour);
        row.cells << label->text;
    }
    if (detail_->lines().front().visible)
        row.line = QStringLiteral("below");
    row.band = band;
    listing_.rows.push_back(std::move(row));
}
