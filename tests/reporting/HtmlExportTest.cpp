/*
 * Writes the sample report as HTML into a temporary folder and checks the result as a reader of
 * the page would find it. parse() runs the page through an XML reader and collects texts, sheets,
 * breaks and picture references, which the tests compare with what ExportSample put in. Raw byte
 * searches cover what parsing hides, such as escaping. The last test makes the write fail and
 * looks for leftovers.
 */
#include "ExportSample.h"

#include "reporting/HtmlExport.h"
#include "reporting/ReportExporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a reader of the page finds in it: the texts of the text boxes, the
// sheets and the pictures' references.
struct ParsedPage {
    QStringList texts;
    int sheets = 0;
    int breaks = 0;
    QStringList pictures;
    QString error;
};

// The page has to be well-formed XML, since an XML reader stops at the first error and puts it in
// error. Classes are compared as a whole, so an element with a second class beside "t" or "sayfa"
// would not be counted.
ParsedPage parse(const QByteArray& html) {
    ParsedPage page;
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString cssClass = attributes.value(QLatin1String("class")).toString();
        if (xml.name() == QLatin1String("img"))
            page.pictures << attributes.value(QLatin1String("src")).toString();
        if (cssClass == QLatin1String("sayfa")) {
            ++page.sheets;
            if (attributes.value(QLatin1String("style"))
                    .contains(QLatin1String("page-break-before:always")))
                ++page.breaks;
        }
        // Child elements are included because the reader would otherwise raise an error at the
        // first one inside a text box. The call reads up to the end of the box and returns the
        // text with its entities resolved.
        if (cssClass == QLatin1String("t"))
            page.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    if (xml.hasError())
        page.error = xml.errorString();
    return page;
}

// Each test gets its own fixture and so its own folder, which is removed with it.
class HtmlExportTest : public ::testing::Test {
protected:
    QString pathOf(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

TEST_F(HtmlExportTest, EveryTextComesOutOnceAsEscapedTextOnSheetsWithBreaksBetweenThem) {
    const QString path = pathOf(QStringLiteral("rapor.htm"));
    const ExportOutcome outcome =
        ReportExporter::write(ExportSample::report(), ExportFormat::Html, path);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    const QByteArray html = readAll(path);

    const ParsedPage page = parse(html);
    ASSERT_TRUE(page.error.isEmpty()) << page.error.toStdString();
    EXPECT_EQ(page.texts, ExportSample::texts());
    EXPECT_EQ(page.sheets, ExportSample::kPages);
    // A break stands before a sheet, and the first sheet has none: three sheets, two breaks.
    EXPECT_EQ(page.breaks, ExportSample::kPages - 1);

    // Checked on the raw bytes, because parse() has already turned the entities back into
    // characters.
    EXPECT_EQ(html.count("&lt;Ali &amp; &quot;Veli&quot;&gt;"), 1);
    EXPECT_FALSE(html.contains("<Ali"));
    EXPECT_TRUE(html.contains("<html lang=\"tr\">"));
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\"/>"));
    // The sheet is A4 and the title's box sits 10 mm from its top left corner.
    EXPECT_TRUE(html.contains("width:210mm;height:297mm"));
    // The title's box is QRect(100, 100, 1900, 100) in tenths of a millimetre, hence 10, 10, 190
    // and 10 mm.
    EXPECT_TRUE(html.contains("left:10mm;top:10mm;width:190mm;height:10mm"));
    EXPECT_TRUE(html.contains(QStringLiteral("Vardelon Hafızasındaki TOM Listesi").toUtf8()));
}

TEST_F(HtmlExportTest, PicturesAreWrittenOnceEachIntoResimAndReferencedRelatively) {
    const QString path = pathOf(QStringLiteral("Günlük Rapor.htm"));
    const ExportOutcome outcome =
        ReportExporter::write(ExportSample::report(), ExportFormat::Html, path);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();

    const QDir pictures(pathOf(QStringLiteral("Resim")));
    // Files are numbered in the order the pictures first appear, so the logo is 1 and the photo 2.
    // The sheets hold separate logo images, so one file for them means that equal pictures are
    // recognised by content.
    EXPECT_EQ(
        pictures.entryList(QDir::Files, QDir::Name),
        (QStringList{QStringLiteral("Günlük Rapor1.png"), QStringLiteral("Günlük Rapor2.png")}));
    EXPECT_EQ(outcome.files,
              (QStringList{path, pictures.filePath(QStringLiteral("Günlük Rapor1.png")),
                           pictures.filePath(QStringLiteral("Günlük Rapor2.png"))}));

    // The logo on each of the three sheets, the photo once.
    const ParsedPage page = parse(readAll(path));
    ASSERT_EQ(page.pictures.size(), ExportSample::kPages + 1);
    for (const QString& reference : page.pictures) {
        EXPECT_TRUE(reference.startsWith(QLatin1String("Resim/"))) << reference.toStdString();
        // The reference is a URL while the name on disk has a space and a "ü" in it, so it is
        // percent-decoded before being looked up beside the page.
        const QString file = dir_.filePath(QUrl::fromPercentEncoding(reference.toUtf8()));
        const QImage image(file);
        EXPECT_FALSE(image.isNull()) << reference.toStdString();
    }
    EXPECT_EQ(page.pictures[0], page.pictures[1]);
    EXPECT_EQ(QImage(pictures.filePath(QStringLiteral("Günlük Rapor1.png"))).pixelColor(0, 0),
              ExportSample::logo().pixelColor(0, 0));
    EXPECT_EQ(QImage(pictures.filePath(QStringLiteral("Günlük Rapor2.png"))).size(),
              ExportSample::photo().size());
}

// On failure the outcome lists no files, and its message starts with a fixed text. The first case
// fails at the page itself, the second because nothing can be created beneath a plain file.
TEST_F(HtmlExportTest, AFailedWriteSaysWhereAndLeavesNoFilesBehind) {
    // A folder where the page should go, and a file where the folder of the pictures should go.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("klasor.htm")));
    QFile blocker(pathOf(QStringLiteral("dosya")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString cases[] = {pathOf(QStringLiteral("klasor.htm")),
                             pathOf(QStringLiteral("dosya/rapor.htm"))};
    for (const QString& path : cases) {
        const ExportOutcome outcome =
            ReportExporter::write(ExportSample::report(), ExportFormat::Html, path);
        EXPECT_FALSE(outcome.ok) << path.toStdString();
        EXPECT_TRUE(outcome.error.startsWith(QStringLiteral("Dosya yazılamadı: ")))
            << path.toStdString();
        EXPECT_TRUE(outcome.files.isEmpty());
        // Only files are looked for, so the check holds whether the picture folder is absent or
        // merely empty.
        EXPECT_TRUE(QDir(pathOf(QStringLiteral("Resim"))).entryList(QDir::Files).isEmpty())
            << path.toStdString();
    }
}

} // namespace
