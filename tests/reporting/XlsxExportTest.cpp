/*
 * Checks the .xlsx export by writing prepared pages through ReportExporter, opening the result
 * with ZipArchiveReader and looking at the XML inside. cellsOf flattens a sheet's XML into short
 * strings that show place, kind and content of a cell, so a whole sheet is compared as one list.
 * Reader exceptions are caught and reported as test failures.
 */
#include "PreparedPagesBuilder.h"
#include "ZipArchiveReader.h"
#include "reporting/ReportExporter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives no bytes if the file does not open; neither the "PK" check nor ZipArchiveReader accepts
// that.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The cells of a sheet's XML in order: "A1=t:Saat" for a string, "B2=n:12" for a number.
QStringList cellsOf(const QString& sheetXml) {
    // Group 1 is the cell's place, 2 the mark of a string, 3 its text and 4 a number. The t
    // attribute must follow r directly. A cell written in another form is not matched and is
    // missing from the list, so the comparison fails.
    static const QRegularExpression cell(QStringLiteral(
        "<c r=\"([A-Z]+[0-9]+)\"( "
        "t=\"inlineStr\")?[^>]*>(?:<is><t[^>]*>([^<]*)</t></is>|<v>([^<]*)</v>)</c>"));
    QStringList cells;
    // Entities stay as they are in the XML, so "&" is expected as "&amp;".
    for (const QRegularExpressionMatch& match : cell.globalMatch(sheetXml))
        cells << match.captured(1) + (match.captured(2).isEmpty() ? "=n:" + match.captured(4)
                                                                  : "=t:" + match.captured(3));
    return cells;
}

} // namespace

TEST(XlsxExportTest, TheWorkbookIsAZipWhoseSheetHoldsTheTextsAndNumbers) {
    QTemporaryDir folder;
    PreparedPagesBuilder pages;
    pages.row(0, {"Saat", "Görevli", "Tutar"})
        .row(50, {"07:30", "Şükrü Ağaoğlu", "12,5"})
        .row(100, {"007", "İğneada & <Kuzey>", "-3"});
    pages.newPage().row(0, {"çöğüşıİĞÜŞÖÇ"});
    const QString path = folder.filePath("rapor.xlsx");
    const ExportOutcome outcome = ReportExporter::write(
        ReportDocument("Tur: Ağustos", ReportDocument::kDefaultTag, pages.report()),
        ExportFormat::Xlsx, path);
    ASSERT_TRUE(outcome.ok) << qPrintable(outcome.error);
    EXPECT_EQ(outcome.files, QStringList{path});
    const QByteArray bytes = fileBytes(path);
    // A zip starts with the signature of its first local header, whose first two bytes are "PK".
    ASSERT_TRUE(bytes.startsWith("PK"));
    try {
        const ZipArchiveReader zip(bytes);
        EXPECT_TRUE(zip.names().contains("xl/worksheets/sheet1.xml"));
        EXPECT_FALSE(zip.names().contains("xl/worksheets/sheet2.xml"));
        EXPECT_TRUE(QString::fromUtf8(zip.entry("xl/workbook.xml"))
                        .contains("<sheet name=\"Tur Ağustos\""));
        // "12,5" must come out as 12.5, since XML numbers take a point, while "007" stays text to
        // keep its zeros. The second page's only row goes on as row 4 of the same sheet.
        EXPECT_EQ(
            cellsOf(QString::fromUtf8(zip.entry("xl/worksheets/sheet1.xml"))),
            QStringList({"A1=t:Saat", "B1=t:Görevli", "C1=t:Tutar", "A2=t:07:30",
                         "B2=t:Şükrü Ağaoğlu", "C2=n:12.5", "A3=t:007",
                         "B3=t:İğneada &amp; &lt;Kuzey&gt;", "C3=n:-3", "A4=t:çöğüşıİĞÜŞÖÇ"}));
    } catch (const std::exception& error) {
        FAIL() << error.what();
    }
}

// Of the 40000 letters the first 32767 must remain, and the export must still report success.
TEST(XlsxExportTest, ATextLongerThanACellHoldsIsCutInsteadOfFailingTheWorkbook) {
    QTemporaryDir folder;
    PreparedPagesBuilder pages;
    const QString path = folder.filePath("uzun.xlsx");
    const ExportOutcome outcome =
        ReportExporter::write(ReportDocument("Uzun", ReportDocument::kDefaultTag,
                                             pages.row(0, {QString(40000, QChar(u'ğ'))}).report()),
                              ExportFormat::Xlsx, path);
    ASSERT_TRUE(outcome.ok) << qPrintable(outcome.error);
    try {
        const ZipArchiveReader zip(fileBytes(path));
        EXPECT_EQ(cellsOf(QString::fromUtf8(zip.entry("xl/worksheets/sheet1.xml"))),
                  QStringList{"A1=t:" + QString(32767, QChar(u'ğ'))});
    } catch (const std::exception& error) {
        FAIL() << error.what();
    }
}
