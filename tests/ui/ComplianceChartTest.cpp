// The compliance chart built from a period's days, and its three files read
// back by what users open them with.
#include "ui/charts/ComplianceChart.h"
#include "ui/charts/ComplianceChartFile.h"

#include <QBarSet>
#include <QChart>
#include <QImage>
#include <QLineSeries>
#include <QPdfDocument>
#include <QStackedBarSeries>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Early is 1 on every day, even one with nothing scheduled, and the only tour is number 5; the
// other counts keep their defaults.
ComplianceDate day(int dayOfMonth, qint32 scheduled, qint32 normal, qint32 missed,
                   qint32 compliant) {
    ComplianceDate date;
    date.date = QDate(2025, 3, dayOfMonth);
    date.counts.scheduled = scheduled;
    date.counts.normal = normal;
    date.counts.early = 1;
    date.counts.missed = missed;
    date.counts.compliant = compliant;
    date.tours = {5};
    return date;
}

// Four days; the third has no scheduled slot, so its rate is none.
std::vector<ComplianceDate> fourDays() {
    // The rate is compliant over scheduled: 2 of 4 gives 50 on the first two days, 0 of 0 gives
    // none, 4 of 4 gives 100.
    return {day(1, 4, 3, 0, 2), day(2, 4, 2, 1, 2), day(3, 0, 0, 0, 0), day(4, 4, 4, 0, 4)};
}

const QString title = QStringLiteral("Tur Uyum Özeti 01.03.2025 - 04.03.2025");

TEST(ComplianceChartTest, BarsStackTheStartClassesAndTheRateBreaksOnADayWithoutSlots) {
    const std::unique_ptr<QChart> chart = ComplianceChart::build(fourDays(), title);
    QStackedBarSeries* bars = ComplianceChart::bars(*chart);
    ASSERT_NE(bars, nullptr);
    const QList<QBarSet*> sets = bars->barSets();
    QStringList captions;
    for (QBarSet* set : sets)
        captions << set->label();
    // The order matters as well as the names, since the checks below pick the sets by index: 0
    // normal, 1 early, 4 missed.
    EXPECT_EQ(captions, (QStringList{"Normal", "Erken Başlamış", "Geç Başlamış", "Tanımsız",
                                     "Devriyeye Çıkılmamış"}));
    // Bar positions count from 0, so at(1) is 2 March with 2 normal and 1 missed, and at(3) is 4
    // March.
    EXPECT_EQ(sets[0]->at(1), 2);
    EXPECT_EQ(sets[1]->at(3), 1);
    EXPECT_EQ(sets[4]->at(1), 1);

    QList<QList<QPointF>> runs;
    // The bars are a series too; the cast keeps only the lines, one for each unbroken stretch of
    // the rate.
    for (QAbstractSeries* series : chart->series())
        if (auto* line = qobject_cast<QLineSeries*>(series))
            runs << line->points();
    // Points are (day index, percent). Nothing sits at x = 2, and a single line with three points
    // would fail here because it would bridge the gap.
    const QList<QList<QPointF>> expected{{QPointF(0, 50), QPointF(1, 50)}, {QPointF(3, 100)}};
    EXPECT_EQ(runs, expected);
}

TEST(ComplianceChartTest, AnEmptyPeriodStillDrawsAChart) {
    QTemporaryDir folder;
    const QString path = folder.filePath("bos.png");
    const ExportOutcome outcome = ComplianceChartFile::write({}, title, ChartFileFormat::Png, path);
    ASSERT_TRUE(outcome.ok) << qPrintable(outcome.error);
    EXPECT_FALSE(QImage(path).isNull());
}

class ComplianceChartFileTest : public ::testing::Test {
protected:
    // Writes the four days and returns the path. The checks are EXPECT because ASSERT needs a void
    // function, so after a failed write the calling test still runs on and fails at reading.
    QString written(ChartFileFormat format) {
        const QString path = folder.filePath("uyum." + ComplianceChartFile::extension(format));
        const ExportOutcome outcome = ComplianceChartFile::write(fourDays(), title, format, path);
        EXPECT_TRUE(outcome.ok) << qPrintable(outcome.error);
        EXPECT_EQ(outcome.files, QStringList{path});
        return path;
    }
    // GoogleTest builds a new fixture for each test, so every test has its own folder, removed
    // with its files at the end.
    QTemporaryDir folder;
};

TEST_F(ComplianceChartFileTest, PngIsAPictureOfTheChart) {
    const QImage image(written(ChartFileFormat::Png));
    ASSERT_FALSE(image.isNull());
    // Twice the 1200 by 700 view box of the SVG in each direction.
    EXPECT_EQ(image.size(), QSize(2400, 1400));
    // Not a blank page: the green of the normal patrols is drawn somewhere.
    bool green = false;
    // Every fourth pixel both ways is enough to hit a filled bar, and the search stops at the
    // first match. The colour must match exactly, so blended edge pixels don't count.
    for (int y = 0; y < image.height() && !green; y += 4)
        for (int x = 0; x < image.width() && !green; x += 4)
            green = image.pixel(x, y) == qRgb(76, 160, 80);
    EXPECT_TRUE(green);
}

TEST_F(ComplianceChartFileTest, SvgIsADrawingWithTheTitle) {
    const QString path = written(ChartFileFormat::Svg);
    QSvgRenderer svg(path);
    EXPECT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 1200, 700));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Finds the title only if it is stored as characters, not as drawn outlines.
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(title));
}

TEST_F(ComplianceChartFileTest, PdfKeepsTheTextsAsText) {
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(written(ChartFileFormat::Pdf)), QPdfDocument::Error::None);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QString text = pdf.getAllText(0).text();
    // One text from each kind of place: the title, the rate's name, a bar caption and the first
    // day's label.
    for (const QString& caption : {title, QStringLiteral("Uyum Oranı (%)"),
                                   QStringLiteral("Devriyeye Çıkılmamış"), QStringLiteral("01.03")})
        EXPECT_TRUE(text.contains(caption)) << qPrintable(caption) << " in " << qPrintable(text);
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), title);
}

TEST_F(ComplianceChartFileTest, AnUnwritablePlaceFailsAndLeavesNoFile) {
    // The subfolder "yok" is never created, so the file can't be opened for writing.
    const QString path = folder.filePath("yok/uyum.svg");
    const ExportOutcome outcome =
        ComplianceChartFile::write(fourDays(), title, ChartFileFormat::Svg, path);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.startsWith("Dosya yazılamadı")) << qPrintable(outcome.error);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ComplianceChartFileFormatTest, NamesAreTakenInAnyCase) {
    EXPECT_EQ(ComplianceChartFile::formatNamed("PNG"), ChartFileFormat::Png);
    EXPECT_EQ(ComplianceChartFile::formatNamed("svg"), ChartFileFormat::Svg);
    EXPECT_EQ(ComplianceChartFile::formatNamed("Pdf"), ChartFileFormat::Pdf);
    // An unknown name gives no format instead of falling back to one of the three.
    EXPECT_EQ(ComplianceChartFile::formatNamed("gif"), std::nullopt);
}

} // namespace
