/*
 * Pins down how a numeric tag turns into a list of export formats, a filter text and the names of
 * written files. The tests build an ExportFilter from a tag and ask for its formats, for the
 * format at an entry number, or for the entry of a chosen description. Naming a file and looking
 * up a command-line name are static calls that need no tag. The order of the formats matters,
 * because entry numbers count through it.
 */
#include "reporting/ExportFilter.h"

#include <gtest/gtest.h>

namespace {
std::vector<ExportFormat> formatsOf(int tag) {
    return ExportFilter(tag).formats();
}
} // namespace

// 767 sets the bits 1 to 128 and 512 but neither 256 nor 2048, the bits that add Text and
// CommaText. Its nine bits give nine formats; the report file in front and Xlsx at the end, which
// shares bit 4 with Excel, make eleven entries.
TEST(ExportFilterTest, TheReportTagOffersEverythingButTheTextFormatsAndTheWorkbookLast) {
    const ExportFilter filter(767);
    EXPECT_EQ(
        filter.formats(),
        (std::vector{ExportFormat::ReportFile, ExportFormat::Html, ExportFormat::Rtf,
                     ExportFormat::Excel, ExportFormat::Pdf, ExportFormat::Bmp, ExportFormat::Jpeg,
                     ExportFormat::Gif, ExportFormat::Wmf, ExportFormat::Emf, ExportFormat::Xlsx}));
    // Entries count from 1, so 7 is Jpeg. The written file ends in .jpg although the filter's
    // pattern reads *.jpeg.
    EXPECT_EQ(filter.formatAt(7), ExportFormat::Jpeg);
    EXPECT_EQ(ExportFilter::fileNameFor(QStringLiteral("/tmp/rapor"), filter.formatAt(7)),
              QStringLiteral("/tmp/rapor.jpg"));
    EXPECT_EQ(
        filter.filterText(),
        QStringLiteral(
            "Rapor 1.0 ( *.mrp )|*.mrp|Web Sayfası ( *.htm )|*.htm|Zengin Metin Biçimi ( "
            "*.rtf )|*.rtf|Microsoft Excel Çalışma Sayfası ( *.xls )|*.xls|Adobe Acrobat "
            "Dosyası ( *.pdf )|*.pdf|24-bit Bit Eşlem ( *.bmp )|*.bmp|JPEG Resim Dosyası ( "
            "*.jpeg )|*.jpeg|GIF Resim Dosyası ( *.gif )|*.gif|Windows MetaFile ( *.wmf "
            ")|*.wmf|Enhanced MetaFile ( *.emf )|*.emf|Excel Çalışma Kitabı ( *.xlsx )|*.xlsx"));
}

// The tag is a bit mask, and the report file is offered even for 0. 1011 lacks the bits 4 and 8,
// which takes away Excel, Xlsx and Gif.
TEST(ExportFilterTest, EachTagOffersTheReportFileAndItsOwnFormats) {
    const struct {
        int tag;
        std::vector<ExportFormat> formats;
    } cases[] = {
        {0, {ExportFormat::ReportFile}},
        {2048, {ExportFormat::ReportFile, ExportFormat::CommaText}},
        {256 | 2048, {ExportFormat::ReportFile, ExportFormat::Text, ExportFormat::CommaText}},
        {4, {ExportFormat::ReportFile, ExportFormat::Excel, ExportFormat::Xlsx}},
        {1011,
         {ExportFormat::ReportFile, ExportFormat::Html, ExportFormat::Rtf, ExportFormat::Pdf,
          ExportFormat::Text, ExportFormat::Bmp, ExportFormat::Jpeg, ExportFormat::Wmf,
          ExportFormat::Emf}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatsOf(c.tag), c.formats) << "tag " << c.tag;
    EXPECT_EQ(ExportFilter(2048).filterText(),
              QStringLiteral("Rapor 1.0 ( *.mrp )|*.mrp|Virgülle ayrılmış Metin ( *.txt )|*.txt"));
}

// With eleven entries, 0 and 12 lie just outside the range on either side. An unknown description
// gives entry 1, which is the report file again.
TEST(ExportFilterTest, EntriesOutOfRangeAndUnknownFiltersFallBackToTheReportFile) {
    const ExportFilter filter(767);
    EXPECT_EQ(filter.formatAt(0), ExportFormat::ReportFile);
    EXPECT_EQ(filter.formatAt(12), ExportFormat::ReportFile);
    EXPECT_EQ(filter.formatAt(11), ExportFormat::Xlsx);
    EXPECT_EQ(filter.entryOf(QStringLiteral("Adobe Acrobat Dosyası ( *.pdf )")), 5);
    EXPECT_EQ(filter.entryOf(QStringLiteral("Başka ( *.abc )")), 1);
}

// The dot in "ali.veli" belongs to a folder and must not be taken for the start of an extension.
TEST(ExportFilterTest, NamesAreCutAtTheLastDotOfTheFileNameAndGetTheFormatsExtension) {
    const struct {
        const char* chosen;
        ExportFormat format;
        const char* written;
    } cases[] = {
        {"rapor.xyz", ExportFormat::Pdf, "rapor.pdf"},
        {"rapor", ExportFormat::ReportFile, "rapor.mrp"},
        {"a.b.c", ExportFormat::CommaText, "a.b.txt"},
        {"/home/ali.veli/rapor", ExportFormat::Excel, "/home/ali.veli/rapor.xls"},
        {"/home/ali.veli/rapor.htm", ExportFormat::Html, "/home/ali.veli/rapor.htm"},
        {"/tmp/Günlük Rapor", ExportFormat::Emf, "/tmp/Günlük Rapor.emf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFilter::fileNameFor(QString::fromUtf8(c.chosen), c.format),
                  QString::fromUtf8(c.written))
            << c.chosen;
    EXPECT_EQ(ExportFilter::proposedName(QStringLiteral("Vardelon Hafızasındaki TOM Listesi")),
              QStringLiteral("Vardelon Hafızasındaki TOM Listesi"));
    // A proposed name is cut at its last dot too, but gets no extension in return.
    EXPECT_EQ(ExportFilter::proposedName(QStringLiteral("Rapor 1.2")), QStringLiteral("Rapor 1"));
}

TEST(ExportFilterTest, CommandLineNamesFindTheirFormats) {
    EXPECT_EQ(ExportFormats::byName(QStringLiteral("jpg")), ExportFormat::Jpeg);
    EXPECT_EQ(ExportFormats::byName(QStringLiteral("csv")), ExportFormat::CommaText);
    EXPECT_EQ(ExportFormats::byName(QStringLiteral("jpeg")), std::nullopt);
    EXPECT_EQ(ExportFormats::names().size(), 13);
}
