/*
 * Checks the way from prepared pages to text files. ReportTextRows gathers the texts of a page
 * into rows; TextExport sets such texts out on a grid of characters, while CommaTextExport turns
 * them into comma-separated fields, and ReportExporter writes either form to disk. Most tests
 * place their texts by exact rectangles through PreparedPagesBuilder, so the expected output can
 * be worked out by hand. The last two go through real files in a temporary folder.
 */
#include "reporting/TextExport.h"
#include "PreparedPagesBuilder.h"
#include "reporting/CommaTextExport.h"
#include "reporting/ReportExporter.h"
#include "reporting/ReportTextRows.h"
#include "reporting/TextMeasurer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The cells are pointers to text runs, so the strings are copied out while the report is still
// alive.
QStringList textsOf(const TextRow& row) {
    QStringList texts;
    for (const TextRun* run : row.cells)
        texts << run->text;
    return texts;
}

std::vector<QStringList> rowTexts(const PreparedReport& report) {
    std::vector<QStringList> rows;
    for (const TextRow& row : ReportTextRows::of(report))
        rows.push_back(textsOf(row));
    return rows;
}

// A file that cannot be opened gives an empty array, so the comparison in the test fails instead
// of the read.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A column is 20 units, a line 50, so the tests can place texts exactly.
constexpr TextGrid kGrid{20, 50};

} // namespace

TEST(ReportTextRowsTest, TextsJoinTheirRowLeftToRightWhateverOrderTheyWerePaintedIn) {
    PreparedPagesBuilder pages;
    // The texts are added out of order on purpose: "Görevli" comes first but stands rightmost.
    // "Saat" lies 4 units lower than its neighbours and must still join their row.
    pages.text("Görevli", QRect(600, 0, 280, 50))
        .text("Saat", QRect(0, 4, 280, 50))
        .text("No", QRect(300, 0, 280, 50))
        .text("", QRect(900, 0, 280, 50)) // an empty label leaves no cell
        .row(60, {"07:30", "12", "Şükrü Ağaoğlu"});
    pages.newPage().row(0, {"İkinci sayfa"});
    const PreparedReport report = pages.report();
    const std::vector<TextRow> rows = ReportTextRows::of(report);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(textsOf(rows[0]), QStringList({"Saat", "No", "Görevli"}));
    EXPECT_EQ(textsOf(rows[1]), QStringList({"07:30", "12", "Şükrü Ağaoğlu"}));
    EXPECT_EQ(rows[2].page, 1);
    // The row reaches down to its lowest text: "Saat" starts at 4 and is 50 high, which gives 54.
    // This is top plus height, one more than QRect::bottom() would return.
    EXPECT_EQ(rows[0].bottom, 54);
}

TEST(ReportTextRowsTest, ATallTextFirstInItsRowDoesNotSwallowTheRowsBelowIt) {
    // A wrapped text three rows high, painted first: the rows beside it start
    // within its upper half, yet each is a row of its own.
    PreparedPagesBuilder pages;
    // The tall text spans 0 to 150 and shares its top with "1", so those two form the first row.
    // "2" starts at 50, above the tall text's middle at 75, and still needs its own row.
    pages.text("Uzun bir açıklama üç satıra sarılır", QRect(300, 0, 280, 150), Qt::TextWordWrap)
        .text("1", QRect(0, 0, 280, 50))
        .text("2", QRect(0, 50, 280, 50))
        .text("3", QRect(0, 100, 280, 50));
    EXPECT_EQ(
        rowTexts(pages.report()),
        (std::vector<QStringList>{{"1", "Uzun bir açıklama üç satıra sarılır"}, {"2"}, {"3"}}));
}

TEST(TextExportTest, TextsStandAtTheColumnsAndLinesOfTheirPlaceOnThePage) {
    PreparedPagesBuilder pages;
    // The rectangle from 200 to 800 covers columns 10 to 40. The ten letters of the title leave 20
    // of those 30 columns free, half on each side, so it starts at column 20.
    pages.text("Tur Raporu", QRect(200, 0, 600, 50), Qt::AlignHCenter)
        .row(100, {"Saat", "Ad"})
        .text("Tutar", QRect(600, 100, 200, 50), Qt::AlignRight)
        .row(150, {"07:30", "Çağrı Işık"})
        .text("42", QRect(600, 150, 200, 50), Qt::AlignRight)
        // Too long for its column: the next text keeps one space after it.
        .row(200, {"Uzun bir kontrol noktası", "Ödül"})
        .text("ilk\nikinci", QRect(0, 250, 280, 50));
    EXPECT_EQ(TextExport::text(pages.report(), kGrid), "                    Tur Raporu\n"
                                                       "\n"
                                                       "Saat           Ad                  Tutar\n"
                                                       "07:30          Çağrı Işık             42\n"
                                                       "Uzun bir kontrol noktası Ödül\n"
                                                       "ilk ikinci\n");
}

TEST(TextExportTest, RowsCloserThanALineKeepALineEachAndPagesAreSeparatedByAFormFeed) {
    PreparedPagesBuilder pages;
    pages.row(0, {"bir"}).row(60, {"iki"}).row(90, {"üç"}); // lines 0, 1 and, rounded, 2
    pages.text("dört", QRect(0, 115, 280, 20));             // line 2 again: goes to 3
    pages.newPage().row(100, {"beş"});
    EXPECT_EQ(TextExport::text(pages.report(), kGrid),
              QString("bir\niki\nüç\ndört\n") + QChar(0x0C) + "\n\nbeş\n");
}

TEST(TextExportTest, TheGridIsTheBodyFontOfTheDetailBand) {
    PreparedPagesBuilder pages;
    TextRun title;
    title.text = "Başlık";
    title.font = FontSpec{QStringLiteral("DejaVu Sans"), 24, true};
    title.origin.band = BandKind::PageHeader;
    // The builder's own detail texts use DejaVu Sans 8; the title outnumbers them.
    PreparedReport report = pages.row(100, {"a", "b"}).report();
    // Five 24-point titles stand against two detail texts, so a grid taken from the commonest font
    // of the page would fail here.
    for (int i = 0; i < 5; ++i)
        report.pages[0].primitives.emplace_back(title);

    TextMeasurer measurer;
    const QFontMetricsF& body = measurer.metrics(FontSpec{QStringLiteral("DejaVu Sans"), 8});
    const TextGrid grid = TextExport::gridOf(report);
    EXPECT_DOUBLE_EQ(grid.characterWidth, body.averageCharWidth());
    EXPECT_DOUBLE_EQ(grid.lineHeight, body.lineSpacing());
    // The comparisons above only relate two measurements to each other and would pass if both had
    // the same wrong scale; this bound is absolute.
    EXPECT_GT(grid.characterWidth, 5); // an 8-point letter is well above half a millimetre
}

TEST(CommaTextExportTest, FieldsAreQuotedOnlyWhenTheyHoldACommaAQuoteOrALineBreak) {
    // A quote inside a field is doubled and the whole field is then quoted. A lone carriage return
    // counts as a line break, and an empty text stays empty without quotes.
    const std::pair<QString, QString> cases[] = {
        {"Çınar Sokağı", "Çınar Sokağı"},
        {"12,5", "\"12,5\""},
        {"\"Kuzey\" kapısı", "\"\"\"Kuzey\"\" kapısı\""},
        {"iki\nsatır", "\"iki\nsatır\""},
        {"satır\r", "\"satır\r\""},
        {"", ""},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CommaTextExport::field(text), field) << qPrintable(text);
}

TEST(CommaTextExportTest, EachRowIsALineOfItsTextsInColumnOrderPageAfterPage) {
    PreparedPagesBuilder pages;
    pages.row(0, {"Saat", "Ad", "Not"}).row(50, {"07:30", "Işıl Öztürk", "geç, 5 dk"});
    pages.newPage().row(0, {"Sayfa 2"});
    // Rows end in a carriage return and a line feed, and a new page adds no separator of its own,
    // unlike the form feed of the plain text.
    EXPECT_EQ(CommaTextExport::text(pages.report()),
              "Saat,Ad,Not\r\n07:30,Işıl Öztürk,\"geç, 5 dk\"\r\nSayfa 2\r\n");
}

TEST(TextFilesTest, TextIsPlainUtf8AndCommaTextStartsWithAByteOrderMark) {
    QTemporaryDir folder;
    PreparedPagesBuilder pages;
    const ReportDocument report("Rapor", 2048 | 256, pages.row(0, {"Ğ", "ş", "İ"}).report());
    const QString text = folder.filePath("rapor.txt");
    const QString comma = folder.filePath("virgul.txt");
    ASSERT_TRUE(ReportExporter::write(report, ExportFormat::Text, text).ok);
    ASSERT_TRUE(ReportExporter::write(report, ExportFormat::CommaText, comma).ok);
    const PreparedReport& written = report.pages();
    EXPECT_EQ(fileBytes(text), TextExport::text(written, TextExport::gridOf(written)).toUtf8());
    // The file opens with the first letter itself, so no byte order mark precedes it.
    EXPECT_TRUE(fileBytes(text).startsWith(QString("Ğ ").toUtf8()));
    EXPECT_EQ(fileBytes(comma), "\xEF\xBB\xBF" + QString("Ğ,ş,İ\r\n").toUtf8());
}

TEST(TextFilesTest, AFailedWriteNamesTheFileAndLeavesNoFileBehind) {
    QTemporaryDir folder;
    PreparedPagesBuilder pages;
    const ReportDocument report("Rapor", ReportDocument::kDefaultTag,
                                pages.row(0, {"Saat", "12"}).report());
    const ExportFormat formats[] = {ExportFormat::Text, ExportFormat::CommaText,
                                    ExportFormat::Excel, ExportFormat::Xlsx};
    for (ExportFormat format : formats) {
        // The folder "yok" does not exist, so the file cannot be created in any of the formats.
        const QString path = folder.filePath("yok/rapor.dosya");
        const ExportOutcome outcome = ReportExporter::write(report, format, path);
        EXPECT_FALSE(outcome.ok) << ExportFormats::info(format).name;
        EXPECT_EQ(outcome.error, "Dosya yazılamadı: " + path);
        EXPECT_TRUE(outcome.files.isEmpty());
    }
    // Checked after all four attempts: neither a partial file nor the missing folder may have been
    // created.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
}
