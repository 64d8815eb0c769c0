/*
 * Exports a three-page report as BMP, JPEG and GIF and reads the files back to check names,
 * format, size and colours. The fixture's write() builds the target path from a stem and the
 * case's extension, and the tests loop over pictureCases so that the formats face the same checks.
 * The failure test also makes the second page fail, to show that a picture set is left whole or
 * not at all. The last test needs no fixture and checks the naming of page files alone.
 */
#include "reporting/PictureExport.h"
#include "SampleReport.h"
#include "reporting/ExportFiles.h"
#include "reporting/ReportExporter.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct PictureCase {
    ExportFormat format;
    const char* extension;
    // The name QImageReader reports, which can differ from the extension: "jpeg" for a .jpg file.
    QByteArray readerFormat;
    bool exactColours; // lossless: the red and blue of the texts come back exact
};

// BMP must stay first, since the bit depth test takes it by index 0.
const PictureCase pictureCases[] = {
    {ExportFormat::Bmp, "bmp", "bmp", true},
    {ExportFormat::Jpeg, "jpg", "jpeg", false},
    {ExportFormat::Gif, "gif", "gif", true},
};

class PictureExportTest : public ::testing::Test {
protected:
    // The stem may contain a subfolder, which the failure test uses to aim at a folder that does
    // not exist.
    ExportOutcome write(const PictureCase& c, const QString& stem = QStringLiteral("rapor")) const {
        const ReportDocument report(QStringLiteral("Rapor"), ReportDocument::kDefaultTag, pages);
        return ReportExporter::write(report, c.format,
                                     folder.filePath(stem + QLatin1Char('.') + c.extension));
    }

    QTemporaryDir folder;
    const QStringList names = {QStringLiteral("Şükrü Çağlayan"), QStringLiteral("Gülşen Öztürk"),
                               QStringLiteral("İbrahim Işık")};
    // Built from names, so it has to be declared after it.
    const PreparedReport pages = SampleReport::pages(names, PageSetup::a4Portrait());
};

TEST_F(PictureExportTest, EveryPageBecomesAFileOfItsOwnThatReadsBackAtTheStatedResolution) {
    // A4 at 150 dpi.
    const QSize a4(1240, 1754);
    for (const PictureCase& c : pictureCases) {
        const ExportOutcome outcome = write(c);
        ASSERT_TRUE(outcome.ok) << c.extension << ": " << qPrintable(outcome.error);
        const QString ext = QString::fromLatin1(c.extension);
        // The first page keeps the requested name and later pages get their number, in page order.
        EXPECT_EQ(outcome.files, (QStringList{folder.filePath(QStringLiteral("rapor.") + ext),
                                              folder.filePath(QStringLiteral("rapor_2.") + ext),
                                              folder.filePath(QStringLiteral("rapor_3.") + ext)}))
            << c.extension;
        for (const QString& file : outcome.files) {
            QImageReader reader(file);
            // The format is asked for before read(), because a reader whose image has been
            // consumed may no longer report one.
            EXPECT_EQ(reader.format(), c.readerFormat) << qPrintable(file);
            const QImage image = reader.read();
            ASSERT_EQ(image.size(), a4)
                << qPrintable(file) << " " << qPrintable(reader.errorString());
            const PageSetup& setup = pages.setup;
            EXPECT_TRUE(SampleReport::hasDark(
                SampleReport::coloursIn(image, setup, SampleReport::nameRect())))
                << qPrintable(file);
            // Lossy compression can shift white slightly, so near-white grey values above 250 pass
            // instead of exact white.
            const QSet<QRgb> blank =
                SampleReport::coloursIn(image, setup, SampleReport::blankRect());
            EXPECT_TRUE(std::all_of(blank.begin(), blank.end(), [](QRgb colour) {
                return qGray(colour) > 250;
            })) << qPrintable(file);
            // JPEG does not bring pure colours back exactly, so the exact checks below are skipped
            // for it.
            if (!c.exactColours)
                continue;
            EXPECT_TRUE(SampleReport::coloursIn(image, setup, SampleReport::redRect())
                            .contains(qRgb(255, 0, 0)))
                << qPrintable(file);
            EXPECT_TRUE(SampleReport::coloursIn(image, setup, SampleReport::blueRect())
                            .contains(qRgb(0, 0, 255)))
                << qPrintable(file);
            // Unlike in the PDF export, the picture itself is painted here and shows its red.
            EXPECT_TRUE(SampleReport::coloursIn(image, setup, SampleReport::pictureRect())
                            .contains(qRgb(255, 0, 0)))
                << qPrintable(file);
        }
    }
}

TEST_F(PictureExportTest, BmpFilesAreTwentyFourBitAndPagesDiffer) {
    const ExportOutcome outcome = write(pictureCases[0]);
    ASSERT_TRUE(outcome.ok) << qPrintable(outcome.error);
    QFile first(outcome.files[0]);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // Thirty bytes reach just past the bit depth, which a BMP stores at offsets 28 and 29.
    const QByteArray header = first.read(30);
    EXPECT_EQ(header.left(2), QByteArray("BM"));
    // Low byte first: 24 | 0 << 8 gives 24. The casts keep bytes of 128 and more from turning
    // negative.
    EXPECT_EQ(quint8(header[28]) | quint8(header[29]) << 8, 24); // bits per pixel
    // Compares the decoded pixels, so a set that repeated page one in each file would fail.
    EXPECT_NE(QImage(outcome.files[0]), QImage(outcome.files[1]));
}

TEST_F(PictureExportTest, AFailureInTurkishLeavesNoPartOfThePictureSet) {
    for (const PictureCase& c : pictureCases) {
        const ExportOutcome unwritable = write(c, QStringLiteral("yok/rapor"));
        EXPECT_FALSE(unwritable.ok) << c.extension;
        EXPECT_TRUE(unwritable.error.startsWith(QStringLiteral("Dosya yazılamadı: ") +
                                                folder.filePath(QStringLiteral("yok/rapor."))))
            << qPrintable(unwritable.error);

        // The second page's file cannot be made: the first must not stay behind alone.
        const QString stem = QStringLiteral("yarim_") + QString::fromLatin1(c.extension);
        const QString second = stem + QStringLiteral("_2.") + QString::fromLatin1(c.extension);
        // A directory already holding the second page's name keeps a file from being created
        // there, while the first page's name stays free.
        ASSERT_TRUE(QDir(folder.path()).mkdir(second));
        const ExportOutcome partWay = write(c, stem);
        EXPECT_FALSE(partWay.ok) << c.extension;
        // The message must name the file that failed, not the one that was requested.
        EXPECT_TRUE(partWay.error.startsWith(QStringLiteral("Dosya yazılamadı: ") +
                                             folder.filePath(second)))
            << qPrintable(partWay.error);
        EXPECT_TRUE(partWay.files.isEmpty());
        EXPECT_FALSE(QFile::exists(folder.filePath(stem + QLatin1Char('.') + c.extension)))
            << c.extension;
    }
}

TEST(PictureExport, PageFileNamesNumberFromTheSecondPageBeforeTheExtension) {
    // The index counts from 0 and the number in the name is index + 1, so index 9 gives "_10". The
    // suffix goes before the last dot of the file name; a dot in a folder name, as in "a.b", does
    // not count as an extension.
    const struct {
        const char* path;
        int index;
        const char* expected;
    } cases[] = {
        {"/tmp/rapor.bmp", 0, "/tmp/rapor.bmp"},
        {"/tmp/rapor.bmp", 1, "/tmp/rapor_2.bmp"},
        {"/tmp/rapor.bmp", 9, "/tmp/rapor_10.bmp"},
        {"/tmp/a.b/rapor", 2, "/tmp/a.b/rapor_3"},
        {"/tmp/rapor.2024.jpg", 1, "/tmp/rapor.2024_2.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFiles::pageName(QString::fromLatin1(c.path), c.index),
                  QString::fromLatin1(c.expected));
}

} // namespace
