/*
 * Checks the .xls export from its smallest rules up to whole files. Some tests call
 * SpreadsheetNumber, WorkbookSheets and CompoundFileWriter directly; the XlsExportTest ones send
 * prepared pages through ReportExporter into a temporary folder and compare what XlsFileReader
 * gets back from the bytes. exportedWorkbook does that round trip and turns a reader exception
 * into a test failure plus an empty workbook, so a test has to assert the number of sheets before
 * it indexes one. Expected cells are built with text() and number() and compared by expectCell.
 */
#include "reporting/XlsExport.h"
#include "PreparedPagesBuilder.h"
#include "XlsFileReader.h"
#include "reporting/CompoundFileWriter.h"
#include "reporting/ReportExporter.h"
#include "reporting/SpreadsheetNumber.h"
#include "reporting/WorkbookSheets.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A file that does not open gives no bytes, which XlsFileReader refuses as less than one sector,
// so a missing export fails the test with a message.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The workbook written through the exporter and read back; a malformed file fails the test.
XlsWorkbook exportedWorkbook(const QString& title, const PreparedReport& pages) {
    // The folder and the file in it are deleted when this function returns, so the bytes must be
    // read before that.
    QTemporaryDir folder;
    const QString path = folder.filePath("rapor.xls");
    const ExportOutcome outcome = ReportExporter::write(
        ReportDocument(title, ReportDocument::kDefaultTag, pages), ExportFormat::Excel, path);
    EXPECT_TRUE(outcome.ok) << qPrintable(outcome.error);
    EXPECT_EQ(outcome.files, QStringList{path});
    try {
        return XlsFileReader::read(fileBytes(path));
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
        return {};
    }
}

XlsCell text(const QString& value) {
    return {false, 0, value};
}

XlsCell number(double value) {
    return {true, value, {}};
}

// ASSERT_NE leaves only this helper when the cell is missing; the calling test goes on, so one run
// can report several wrong cells.
void expectCell(const XlsSheet& sheet, int row, int column, const XlsCell& expected) {
    const auto found = sheet.cells.find({row, column});
    ASSERT_NE(found, sheet.cells.end()) << "row " << row << " column " << column;
    EXPECT_EQ(found->second.isNumber, expected.isNumber) << "row " << row << " column " << column;
    // Exact equality is fit for doubles here because the reader copies all 64 bits of a NUMBER
    // cell.
    EXPECT_EQ(found->second.number, expected.number) << "row " << row << " column " << column;
    EXPECT_EQ(found->second.text, expected.text) << "row " << row << " column " << column;
}

} // namespace

// The optional keeps "0", which must give 0, apart from "", which must give nothing. The limit on
// digits lies between the 15 of 123456789012345, accepted, and the 16 of the case after it.
TEST(SpreadsheetNumberTest, OnlyNumbersAsTheProgramWritesThemBecomeNumbers) {
    const std::pair<QString, std::optional<double>> cases[] = {
        {"12", 12},
        {"-3", -3},
        {"0", 0},
        {"12,5", 12.5},
        {"-0,25", -0.25},
        {"123456789012345", 123456789012345.0},
        {"1234567890123456", std::nullopt}, // more digits than a double keeps
        {"007", std::nullopt},              // a code: the zeros matter
        {"00,5", std::nullopt},
        {"12.5", std::nullopt},       // the point is not the program's decimal sign
        {"1.234", std::nullopt},      // a thousands separator
        {"12.05.2024", std::nullopt}, // a date
        {"07:30", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"+5", std::nullopt},
        {"1E20", std::nullopt},
        {"12,", std::nullopt},
        {",5", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"١٢", std::nullopt}, // digits of another script
    };
    // Inside the loop, text is the case's string and hides the text() helper above.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SpreadsheetNumber::of(text), expected) << qPrintable(text);
}

// Both long titles meet the limit of 31 characters. "Kontrol Noktası Okumaları Şubat" is exactly
// 31, so the cut falls right behind it. With "Mart" the words end at 30 and the 31st character is
// a space, which must go too, leaving 30. Forbidden characters vanish without a substitute, so
// "[Kuzey]/Güney" closes up to "KuzeyGüney", and a title with nothing left falls back to "Rapor".
TEST(WorkbookSheetsTest, TheFirstSheetIsNamedAfterTheTitleAsFarAsASheetNameAllows) {
    const std::pair<QString, QString> cases[] = {
        {"Tur Raporu", "Tur Raporu"},
        {"Tur: Ağustos [Kuzey]/Güney?*\\", "Tur Ağustos KuzeyGüney"},
        {"Kontrol Noktası Okumaları Şubat 2024 Gece", "Kontrol Noktası Okumaları Şubat"},
        {"Kontrol Noktası Okumaları Mart 2024", "Kontrol Noktası Okumaları Mart"},
        {"'Özet'", "Özet"},
        {"[]:*?/\\", "Rapor"},
        {"", "Rapor"},
    };
    for (const auto& [title, name] : cases) {
        EXPECT_EQ(WorkbookSheets::firstSheetName(title), name) << qPrintable(title);
        EXPECT_LE(WorkbookSheets::firstSheetName(title).size(), 31);
    }
}

// 25 rows at 10 a sheet make 10, 10 and 5, so the third sheet starts at row 20, counted from zero.
// Excel compares sheet names without regard to case, which is why "sayfa2" clashes with "Sayfa2".
TEST(WorkbookSheetsTest, RowsPastASheetsLimitGoOnInFurtherSheets) {
    const auto sheets = WorkbookSheets::split("Özet", 25, 10);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].name, "Özet");
    EXPECT_EQ(sheets[1].name, "Sayfa2");
    EXPECT_EQ(sheets[2].name, "Sayfa3");
    EXPECT_EQ(sheets[2].firstRow, 20);
    EXPECT_EQ(sheets[2].rowCount, 5);
    EXPECT_EQ(WorkbookSheets::split("Özet", 0, 10).size(), 1u); // an empty sheet, not none
    // A title that names a further sheet would give two sheets one name.
    EXPECT_EQ(WorkbookSheets::split("sayfa2", 15, 10)[0].name, "Rapor");
}

TEST(XlsExportTest, EachTextOfARowIsACellTextsAsStringsNumbersAsNumbers) {
    PreparedPagesBuilder pages;
    pages.row(0, {"Saat", "No", "Görevli", "Tutar"})
        .row(50, {"07:30", "12", "Şükrü Ağaoğlu", "12,5"})
        .row(100, {"007", "-3", "İğneada, \"Kuzey\"", "0"});
    pages.newPage().row(0, {"Sayfa 2: çöğüşıİĞÜŞÖÇ"});
    const XlsWorkbook book = exportedWorkbook("Tur Raporu", pages.report());
    // 1200 is the code page number of UTF-16.
    EXPECT_EQ(book.codePage, 1200);
    ASSERT_EQ(book.sheets.size(), 1u);
    const XlsSheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.name, "Tur Raporu");
    EXPECT_EQ(sheet.rowCount, 4); // no blank rows, the second page's row right after the first's
    // The widest row sets the column count; the last row has a single cell, hence 3 * 4 + 1 = 13
    // cells below.
    EXPECT_EQ(sheet.columnCount, 4);
    EXPECT_EQ(sheet.cells.size(), 13u);
    const std::vector<std::vector<XlsCell>> expected = {
        {text("Saat"), text("No"), text("Görevli"), text("Tutar")},
        {text("07:30"), number(12), text("Şükrü Ağaoğlu"), number(12.5)},
        {text("007"), number(-3), text("İğneada, \"Kuzey\""), number(0)},
        {text("Sayfa 2: çöğüşıİĞÜŞÖÇ")},
    };
    for (std::size_t row = 0; row < expected.size(); ++row)
        for (std::size_t column = 0; column < expected[row].size(); ++column)
            expectCell(sheet, static_cast<int>(row), static_cast<int>(column),
                       expected[row][column]);
}

// The 3003 texts all differ, so the shared-string table must list them once each and in row order,
// which the comparison with the whole list relies on.
TEST(XlsExportTest, LongAndManyStringsGoOnInContinueRecordsAndReadBackWhole) {
    PreparedPagesBuilder pages;
    QStringList texts;
    for (int i = 0; i < 3000; ++i)
        texts << QStringLiteral("Güvenlik Görevlisi %1").arg(i);
    texts << QString(9000, QChar(u'ç'))   // Latin-1: one byte a letter
          << QString(20001, QChar(u'ş'))  // UTF-16, an odd count over several records
          << QString(40000, QChar(u'ğ')); // past what a cell holds
    for (int i = 0; i < texts.size(); ++i)
        pages.row(i * 50, {texts[i]});
    const XlsWorkbook book = exportedWorkbook("Uzun", pages.report());
    // The last three strings alone need 9000 + 2 * 20001 + 2 * 32767 = 114536 bytes for their
    // letters, and the reader refuses a record of more than 8224.
    EXPECT_GT(book.sstContinueRecords, 3);
    // The expected text is cut to the 32767 characters a cell holds, as the export must have done
    // with the 40000 given.
    texts.last().truncate(32767);
    EXPECT_EQ(book.strings, texts);
    ASSERT_EQ(book.sheets.size(), 1u);
    expectCell(book.sheets[0], 3002, 0, text(texts.last()));
}

// The literals below fit a limit of 65536 rows, the most that the 16-bit row number of a cell can
// address. Rows count from zero: row 65535 closes the first sheet with the number 65536, and the
// last of the three extra rows, i = 65538, holds 65539 in row 2 of the second sheet.
TEST(XlsExportTest, RowsPastTheSheetLimitGoOnInTheNextSheet) {
    PreparedPagesBuilder pages;
    const int rows = XlsExport::kRowsPerSheet + 3;
    for (int i = 0; i < rows; ++i)
        pages.row(i * 50, {QStringLiteral("Satır %1").arg(i), QString::number(i + 1)});
    const XlsWorkbook book = exportedWorkbook("Çok satırlı", pages.report());
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, "Çok satırlı");
    EXPECT_EQ(book.sheets[1].name, "Sayfa2");
    EXPECT_EQ(book.sheets[0].rowCount, XlsExport::kRowsPerSheet);
    EXPECT_EQ(book.sheets[1].rowCount, 3);
    expectCell(book.sheets[0], 65535, 0, text("Satır 65535"));
    expectCell(book.sheets[0], 65535, 1, number(65536));
    expectCell(book.sheets[1], 0, 0, text("Satır 65536"));
    expectCell(book.sheets[1], 2, 1, number(65539));
}

TEST(CompoundFileWriterTest, TheStreamReadsBackThroughItsFatChainAtEverySize) {
    // Below the mini-stream cutoff, a sector's worth over it, and past the 109
    // FAT sectors that the header can list.
    const qsizetype sizes[] = {10, 4096, 4097, 8 * 1024 * 1024 + 5};
    for (qsizetype size : sizes) {
        QByteArray stream(size, '\0');
        // The pattern repeats every 251 bytes, which does not divide a sector of 512, so
        // neighbouring sectors differ and a swapped pair is noticed.
        for (qsizetype i = 0; i < size; ++i)
            stream[i] = static_cast<char>(i * 7 % 251);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        ASSERT_TRUE(CompoundFileWriter::write(file, "Workbook", stream));
        QByteArray read;
        try {
            read = XlsFileReader::workbookStream(file.data());
        } catch (const std::exception& error) {
            ADD_FAILURE() << size << ": " << error.what();
        }
        EXPECT_EQ(read.left(size), stream) << size;
        // A stream below 4096 bytes comes back filled up with zeros to that size, so 10 bytes read
        // as 4096; larger ones keep their exact length.
        EXPECT_EQ(read.size(), std::max<qsizetype>(size, 4096)) << size;
        EXPECT_EQ(read.mid(size).count('\0'), read.size() - size) << "padding of " << size;
        // Byte 72 of the header counts the DIFAT sectors. The 109 FAT sectors listed in the header
        // cover 109 * 128 * 512 = 7143424 bytes, just under 7 MB, so of the sizes here only the
        // last needs more.
        const quint32 difatSectors = qFromLittleEndian<quint32>(file.data().constData() + 72);
        EXPECT_EQ(difatSectors > 0, size > 7 * 1024 * 1024) << size;
    }
}
