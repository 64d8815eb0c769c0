/*
 * Exports sample reports to PDF in a temporary folder, reads the file back with QPdfDocument and
 * checks its text, metadata, sheet size and painted colours. Two tests go through exportAndLoad,
 * which must run before pdf or pageText is of use; the failure test calls the exporter directly
 * because it expects no file to load. Page contents and the rectangles to probe come from
 * SampleReport.
 */
#include "SampleReport.h"
#include "reporting/ReportExporter.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PdfExportTest : public ::testing::Test {
protected:
    // The report written as PDF through the exporter, then opened with QPdfDocument.
    void exportAndLoad(const PreparedReport& pages) {
        // A failed ASSERT here leaves just this helper, not the calling test; the page count
        // assertion that follows each call is what stops the test when nothing was loaded.
        const ReportDocument report(title, ReportDocument::kDefaultTag, pages);
        const ExportOutcome outcome = ReportExporter::write(report, ExportFormat::Pdf, path);
        ASSERT_TRUE(outcome.ok) << qPrintable(outcome.error);
        EXPECT_EQ(outcome.files, QStringList{path});
        ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    }
    QString pageText(int page) { return pdf.getAllText(page).text(); }

    // Members are built in this order and destroyed in reverse: path needs folder, and pdf lets go
    // of its file before the folder is removed.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rapor.pdf"));
    const QString title = QStringLiteral("TOM Listesi – Çarşı");
    const QStringList names = {QStringLiteral("Şükrü Çağlayan"), QStringLiteral("Gülşen Öztürk"),
                               QStringLiteral("İbrahim Işık")};
    QPdfDocument pdf;
};

TEST_F(PdfExportTest, EachPageKeepsItsNamesAsTextAndTheDocumentNamesItsAuthor) {
    exportAndLoad(SampleReport::pages(names, PageSetup::a4Portrait()));
    ASSERT_EQ(pdf.pageCount(), names.size());
    // Checks each name against each page, nine pairs for three names: page 1 must contain names[1]
    // and neither of the others.
    for (int page = 0; page < names.size(); ++page)
        for (int name = 0; name < names.size(); ++name)
            EXPECT_EQ(pageText(page).contains(names[name]), page == name)
                << "page " << page << " name " << name << ": " << qPrintable(pageText(page));
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), title);
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Author).toString(),
              QStringLiteral("Marvesa"));
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Creator).toString(),
              QStringLiteral("Marvesa"));
    // A4 in points, upright.
    EXPECT_NEAR(pdf.pagePointSize(0).width(), 595.3, 0.5);
    EXPECT_NEAR(pdf.pagePointSize(0).height(), 841.9, 0.5);
}

TEST_F(PdfExportTest, LandscapeSheetsStayLandscapeAndPicturesAreLeftOut) {
    exportAndLoad(SampleReport::pages({names[0]}, PageSetup::a4Landscape()));
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_NEAR(pdf.pagePointSize(0).width(), 841.9, 0.5);
    EXPECT_NEAR(pdf.pagePointSize(0).height(), 595.3, 0.5);

    // One pixel per unit (a tenth of a millimetre).
    const PageSetup setup = PageSetup::a4Landscape();
    // An RGB32 image has no transparency, so its pixels compare directly with qRgb values.
    QImage page(setup.pageRect().size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    // The rendered page can have a transparent background, hence the white fill beneath it. The
    // temporary painter ends with this statement, before the pixels are read.
    QPainter(&page).drawImage(0, 0, pdf.render(0, page.size()));
    const QSet<QRgb> white = {qRgb(255, 255, 255)};
    // Equality with the one-colour set means that not a single pixel of the picture's area was
    // painted.
    EXPECT_EQ(SampleReport::coloursIn(page, setup, SampleReport::pictureRect()), white);
    EXPECT_EQ(SampleReport::coloursIn(page, setup, SampleReport::blankRect()), white);
    // Glyph edges blend into the paper, so the set holds mixed shades too; it is enough that pure
    // red is among them.
    EXPECT_TRUE(
        SampleReport::coloursIn(page, setup, SampleReport::redRect()).contains(qRgb(255, 0, 0)));
    EXPECT_TRUE(
        SampleReport::hasDark(SampleReport::coloursIn(page, setup, SampleReport::nameRect())));
}

TEST_F(PdfExportTest, AnUnwritableFolderFailsInTurkishAndLeavesNoFile) {
    // The subfolder "yok" is never created, so the file cannot be opened for writing.
    const QString unwritable = folder.filePath(QStringLiteral("yok/rapor.pdf"));
    const ReportDocument report(title, ReportDocument::kDefaultTag,
                                SampleReport::pages(names, PageSetup::a4Portrait()));
    const ExportOutcome outcome = ReportExporter::write(report, ExportFormat::Pdf, unwritable);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.startsWith(QStringLiteral("Dosya yazılamadı: ") + unwritable))
        << qPrintable(outcome.error);
    EXPECT_TRUE(outcome.files.isEmpty());
}

} // namespace
