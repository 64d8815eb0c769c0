// The report engine over a guard report of 1 000 pages: 40 000 detail rows of
// six texts, a group of 40 rows per page (its header starts a new page, its
// footer counts the group), page and column headers, and a page footer with the
// page number, the page count and the date.
//
//  prepare:  ReportPreparer from the first row to the last page, the page count
//            filled in, the checkpoint names measured (goal: below 5 s);
//  texts:    the same rows' texts made without any layout (the baseline);
//  memory:   the peak resident size while a preparation runs and its pages are
//            held (goal: below 300 MB), with the size before it.
// Median of the rounds, the two alternating.
#include "BenchSupport.h"
#include "reporting/ReportFonts.h"
#include "reporting/ReportPreparer.h"

#include <QGuiApplication>

namespace {

constexpr int rounds = 3;
constexpr int rowCount = 40'000;
constexpr int rowsPerGroup = 40;

// The texts of one row of the guard report.
QStringList rowTexts(int row) {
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

class GuardReportLayout : public ReportLayout {
public:
    GuardReportLayout() : ReportLayout(PageSetup::a4Portrait().setMargins(10, 10, 10, 10)) {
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
        addVariable(page, QRect(1300, 10, 300, 60), body, SystemVariable::PageNumber,
                    QStringLiteral("Sayfa %1"));
        addVariable(page, QRect(1600, 10, 300, 60), body, SystemVariable::PageCount,
                    QStringLiteral("/ %1"));
    }

    bool needData() override {
        if (++row_ >= rowCount)
            return false;
        const QStringList texts = rowTexts(row_);
        for (int i = 0; i < columnCount; ++i)
            cells_[i]->text = texts[i];
        groupTitle_->text = QStringLiteral("Tur %1").arg(row_ / rowsPerGroup + 1);
        groupCount_->text = QStringLiteral("Okuma sayısı: %1").arg(row_ % rowsPerGroup + 1);
        return true;
    }
    QString groupKey() const override { return QString::number(row_ / rowsPerGroup); }

private:
    static constexpr int columnCount = 6;

    static QRect column(int index, int height) {
        static const int lefts[] = {0, 150, 300, 1000, 1500, 1750};
        static const int widths[] = {140, 140, 690, 490, 240, 150};
        return QRect(lefts[index], 0, widths[index], height);
    }
    static void addVariable(ReportBand& band, const QRect& rect, const FontSpec& font,
                            SystemVariable variable, const QString& pattern) {
        Label& label = band.addLabel(rect, font);
        label.text = pattern;
        label.variable = variable;
    }

    int row_ = -1;
    std::vector<Label*> cells_;
    Label* groupTitle_ = nullptr;
    Label* groupCount_ = nullptr;
};

std::size_t prepareOnce() {
    GuardReportLayout layout;
    const auto report = ReportPreparer(layout).prepare();
    if (!report)
        benchFail(QStringLiteral("the preparation was cancelled"));
    return report->pages.size();
}

std::size_t textsOnce() {
    std::vector<QStringList> rows;
    rows.reserve(rowCount);
    for (int row = 0; row < rowCount; ++row)
        rows.push_back(rowTexts(row));
    return rows.size();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::printf("font: %s (Turkish letters %s)\n", qPrintable(ReportFonts::family()),
                ReportFonts::coversTurkish(ReportFonts::family()) ? "covered" : "NOT covered");

    const long rssBeforeKb = statusKb("VmRSS");
    const bool peakReset = resetPeakMemory();
    std::size_t pages = prepareOnce();
    const long peakKb = statusKb("VmHWM");

    std::vector<double> prepareMs, textsMs;
    for (int round = 0; round < rounds; ++round) {
        prepareMs.push_back(timeMs([&] { pages = prepareOnce(); }));
        textsMs.push_back(timeMs([] { textsOnce(); }));
    }
    std::printf("pages: %zu, detail rows: %d\n", pages, rowCount);
    std::printf("prepare: %.0f ms (median of %d; goal: below 5000 ms)\n", median(prepareMs),
                rounds);
    std::printf("texts: %.0f ms (median of %d)\n", median(textsMs), rounds);
    std::printf("ratio: %.2f\n", median(prepareMs) / median(textsMs));
    std::printf("memory: peak %ld MB while preparing%s, %ld MB before (goal: peak below 300 MB)\n",
                peakKb / 1024, peakReset ? "" : " (peak of the whole run: could not reset)",
                rssBeforeKb / 1024);
    return 0;
}
