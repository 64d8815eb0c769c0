/*
 * Checks the RTF writer at two levels: encodeText() on short strings, and whole documents written
 * through ReportExporter to a temporary folder and read back as bytes. written() does that round
 * trip, balanced() checks the group structure, and paragraphOf() cuts out one paragraph so that
 * its tab stops, font size and colour can be examined alone. Lengths in the file are twips, 1440
 * to the inch, so 10 mm comes out as 567.
 */
#include "ExportSample.h"

#include "reporting/ReportExporter.h"
#include "reporting/RtfExport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(RtfExportTest, TextIsInTheTurkishCodePageWithUnicodeEscapesForTheRest) {
    const struct {
        const char* text;
        const char* rtf;
    } cases[] = {
        {"ğ", "\\'f0"},
        {"ı", "\\'fd"},
        {"ş", "\\'fe"},
        {"İ", "\\'dd"},
        {"Ş", "\\'de"},
        {"Ğ", "\\'d0"},
        {"Çöü", "\\'c7\\'f6\\'fc"},
        {"€ é", "\\'80 \\'e9"},
        {"Ω", "\\u937?"},
        {"Ž", "\\u381?"},             // not in the Turkish code page
        {"😀", "\\u-10179?\\u-8704?"}, // a surrogate pair, each half signed
        {"{a}\\b", "\\{a\\}\\\\b"},
        {"a\nb\tc", "a\\line b\\tab c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RtfExport::encodeText(QString::fromUtf8(c.text)), QByteArray(c.rtf)) << c.text;
}

// Whether every group closes, none closes before it opens, and the document
// is one group with nothing but a line end after it.
bool balanced(const QByteArray& rtf) {
    // Skipping the character after a backslash keeps the escaped braces of a text out of the
    // count. An empty array passes, so callers also check the contents.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            ++i; // the escaped character or the control word's first letter
            continue;
        }
        if (c == '{')
            ++depth;
        if (c == '}' && --depth < 0)
            return false;
        if (depth == 0 && i + 1 < rtf.size() && rtf.mid(i + 1).trimmed().size() > 0)
            return false;
    }
    return depth == 0;
}

QByteArray written(const ReportDocument& report) {
    // The folder is deleted when this function returns, so the file is read into memory first.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rapor.rtf"));
    const ExportOutcome outcome = ReportExporter::write(report, ExportFormat::Rtf, path);
    EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(outcome.files, QStringList{path});
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The paragraph that holds `text`.
QByteArray paragraphOf(const QByteArray& rtf, const QString& text) {
    // The text is searched for in its encoded form, as it stands in the file. The line end in
    // "\\par\n" keeps the search from stopping at a "\\pard". A text that is not found gives an
    // empty paragraph, which fails the callers' checks.
    const qsizetype at = rtf.indexOf(RtfExport::encodeText(text));
    if (at < 0)
        return {};
    const qsizetype start = rtf.lastIndexOf("\\pard", at);
    return rtf.mid(start, rtf.indexOf("\\par\n", at) - start);
}

TEST(RtfExportTest, TheDocumentHoldsTheRowsOfEverySheetInOrder) {
    const QByteArray rtf = written(ExportSample::report());
    ASSERT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1254\\deff0"));
    EXPECT_TRUE(balanced(rtf));
    EXPECT_TRUE(rtf.contains("{\\f0\\fswiss\\fcharset162 Tahoma;}"));
    EXPECT_EQ(rtf.count("\\page"), ExportSample::kPages - 1);

    // indexOf gives -1 for a missing name, which is not greater than any earlier position, so a
    // lost name fails like one out of order.
    qsizetype previous = -1;
    for (const QString& name : ExportSample::names()) {
        const qsizetype at = rtf.indexOf(RtfExport::encodeText(name));
        EXPECT_GT(at, previous) << name.toStdString();
        previous = at;
    }
    EXPECT_TRUE(rtf.contains("\\'ddsmail I\\'fe\\'fdk"));
    EXPECT_TRUE(rtf.contains("<Ali & \"Veli\">"));
    EXPECT_TRUE(rtf.contains("H\\'fcseyin \\{Bek\\'e7i\\} \\\\ Do\\'f0an"));
}

TEST(RtfExportTest, CellsKeepTheirPlacesFontsAndColours) {
    const QByteArray rtf = written(ExportSample::report());
    // The number column is aligned right at 27 mm, 17 mm inside the 10 mm margin
    // (964 twips); the names start at 40 mm, 30 mm inside it (1701 twips).
    const QByteArray row = paragraphOf(rtf, QStringLiteral("Ağaoğlu Şükrü"));
    EXPECT_TRUE(row.contains("\\tqr\\tx964\\tx1701")) << row.constData();
    EXPECT_EQ(row.count("\\tab"), 2) << row.constData();
    // \fs counts half points: 18 is a 9 point font, and the title's 28 is 14 points.
    EXPECT_TRUE(row.contains("\\fs18")) << row.constData();
    // The title is bold, 14 points, centred on the sheet's body.
    const QByteArray title = paragraphOf(rtf, QStringLiteral("Vardelon Hafızasındaki TOM Listesi"));
    // The body is 190 mm wide between its 10 mm margins, and its middle at 95 mm is 5386 twips.
    EXPECT_TRUE(title.contains("\\tqc\\tx5386")) << title.constData();
    EXPECT_TRUE(title.contains("\\fs28\\b")) << title.constData();

    // The dark red names point at dark red in the colour table.
    const QRegularExpression table(QStringLiteral("\\{\\\\colortbl;([^}]*)\\}"));
    const auto match = table.match(QString::fromLatin1(rtf));
    ASSERT_TRUE(match.hasMatch());
    const QStringList colours = match.captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Entry 0 of the table is the empty one before the first semicolon, which the pattern leaves
    // out, so list positions are one lower than \cf numbers. A missing colour gives -1 + 1 = 0 and
    // fails the assertion.
    const qsizetype darkRed = colours.indexOf(QStringLiteral("\\red128\\green0\\blue0")) + 1;
    ASSERT_GT(darkRed, 0);
    EXPECT_TRUE(paragraphOf(rtf, QStringLiteral("İsmail Işık"))
                    .contains("\\cf" + QByteArray::number(darkRed) + " \\'ddsmail"));
}

TEST(RtfExportTest, ThePaperAndMarginsAreThoseOfThePageSetup) {
    // The last case has four different margins, which shows the order of setMargins: left 5, top
    // 0, right 20, bottom 10. It is landscape simply because it is wider than it is high.
    const struct {
        PageSetup setup;
        const char* paper;
        bool landscape;
    } cases[] = {
        {PageSetup::a4Portrait(),
         "\\paperw11906\\paperh16838\\margl567\\margr567\\margt567\\margb567", false},
        {PageSetup::a4Landscape(), "\\paperw16838\\paperh11906", true},
        {PageSetup(100, 50).setMargins(5, 0, 20, 10),
         "\\paperw5669\\paperh2835\\margl283\\margr1134\\margt0\\margb567", true},
    };
    for (const auto& c : cases) {
        PreparedReport pages;
        pages.setup = c.setup;
        pages.pages.resize(2);
        const QByteArray rtf = written(ReportDocument(QStringLiteral("Boş"), 767, pages));
        EXPECT_TRUE(rtf.contains(c.paper)) << c.paper;
        EXPECT_EQ(rtf.contains("\\landscape"), c.landscape) << c.paper;
        EXPECT_EQ(rtf.count("\\page"), 1) << "an empty sheet still breaks";
        EXPECT_TRUE(balanced(rtf));
    }
}

} // namespace
