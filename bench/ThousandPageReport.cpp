/*
 * Builds a large, repeatable report whose texts are computed from the row number alone, so
 * repeated runs do the same work. The constructor lays out the bands and keeps pointers to the
 * labels that change. Each advance to a new row rewrites those labels in place, and the group key
 * is derived from the same row counter.
 */
#include "ThousandPageReport.h"

#include "BenchSupport.h"
#include "reporting/ReportFonts.h"
#include "reporting/ReportPreparer.h"

QStringList ThousandPageReport::rowTexts(int row) {
    // Minutes wrap after a day: row 75 gives 01:15 and row 1440 is 00:00 again.
    const int minute = row % (24 * 60);
    return {QStringLiteral("%1:%2")
                .arg(minute / 60, 2, 10, QChar('0'))
                .arg(minute % 60, 2, 10, QChar('0')),
            QString::number(row % 200 + 1),
            QStringLiteral("Kontrol Noktası %1 — Çınar Sokağı").arg(row % 200 + 1),
            QStringLiteral("Güvenlik Görevlisi %1").arg(row % 17),
            row % 9 ? QStringLiteral("Zamanında") : QStringLiteral("Geç okundu"),
            row % 23 ? QString() : QStringLiteral("Metal temas")};
}

ThousandPageReport::ThousandPageReport()
    : ReportLayout(PageSetup::a4Portrait().setMargins(10, 10, 10, 10)) {
    const FontSpec body{ReportFonts::family(), 8};
    const FontSpec bold{ReportFonts::family(), 9, true};
    addBand(BandKind::PageHeader, 150).addLabel(QRect(0, 0, 1900, 100), bold).text =
        QStringLiteral("Tur Denetim Raporu");
    ReportBand& columns = addBand(BandKind::ColumnHeader, 60);
    const QStringList titles{"Saat", "No", "Kontrol Noktası", "Görevli", "Durum", "Not"};
    for (int i = 0; i < columnCount; ++i)
        columns.addLabel(column(i, 60), bold).text = titles[i];
    columns.addLine({QPoint(0, 59), QPoint(1900, 59)});
    ReportBand& group = addBand(BandKind::GroupHeader, 100);
    group.setStartsNewPage(true);
    groupTitle_ = &group.addLabel(QRect(0, 20, 1900, 60), bold);
    ReportBand& detail = addBand(BandKind::Detail, 55);
    // The bands hold the labels and cells_ only points at them, so their addresses must stay valid
    // while later labels are added.
    for (int i = 0; i < columnCount; ++i)
        cells_.push_back(&detail.addLabel(column(i, 55), body));
    // The checkpoint's name wraps and grows its row, so every row is measured.
    detail.setCanGrow(true);
    cells_[2]->autoSize = true;
    ReportBand& footer = addBand(BandKind::GroupFooter, 100);
    footer.addFrame({QRect(0, 10, 1900, 70), Qt::black, QColor(), 2});
    groupCount_ = &footer.addLabel(QRect(20, 20, 1000, 60), body);
    ReportBand& page = addBand(BandKind::PageFooter, 80);
    addVariable(page, QRect(0, 10, 500, 60), body, SystemVariable::Date, QStringLiteral("%1"));
    // This label ends at 1300 + 300 = 1600, where the page count begins, so the two read as one
    // text.
    addVariable(page, QRect(1300, 10, 300, 60), body, SystemVariable::PageNumber,
                QStringLiteral("Sayfa %1"));
    addVariable(page, QRect(1600, 10, 300, 60), body, SystemVariable::PageCount,
                QStringLiteral("/ %1"));
}

bool ThousandPageReport::needData() {
    // row_ starts at -1, so the first call lands on row 0. At the end the labels keep the last
    // row's texts, but row_ is already 40000.
    if (++row_ >= rowCount)
        return false;
    const QStringList texts = rowTexts(row_);
    for (int i = 0; i < columnCount; ++i)
        cells_[i]->text = texts[i];
    groupTitle_->text = QStringLiteral("Tur %1").arg(row_ / rowsPerGroup + 1);
    // Counts from 1 within the group: row 39 gives 40, row 40 gives 1 again.
    groupCount_->text = QStringLiteral("Okuma sayısı: %1").arg(row_ % rowsPerGroup + 1);
    return true;
}

// Rows 0 to 39 share key 0 and row 40 changes it to 1; the title shows this number plus one.
QString ThousandPageReport::groupKey() const {
    return QString::number(row_ / rowsPerGroup);
}

QRect ThousandPageReport::column(int index, int height) {
    // Each column ends 10 units before the next, and the last ends at 1750 + 150 = 1900, the width
    // of the title and rule.
    static const int lefts[] = {0, 150, 300, 1000, 1500, 1750};
    static const int widths[] = {140, 140, 690, 490, 240, 150};
    return QRect(lefts[index], 0, widths[index], height);
}

void ThousandPageReport::addVariable(ReportBand& band, const QRect& rect, const FontSpec& font,
                                     SystemVariable variable, const QString& pattern) {
    Label& label = band.addLabel(rect, font);
    label.text = pattern;
    label.variable = variable;
}

PreparedReport ThousandPageReport::prepared() {
    // A new layout for each run, since row_ is never set back.
    ThousandPageReport layout;
    auto report = ReportPreparer(layout).prepare();
    if (!report)
        benchFail(QStringLiteral("the preparation was cancelled"));
    return std::move(*report);
}
