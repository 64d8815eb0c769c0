// Which pages a print run puts out in which order, and those pages painted onto
// a PDF writer, read back page by page.
#include "reporting/PrintedPages.h"
#include "reporting/ReportFonts.h"

#include <gtest/gtest.h>

#include <QPdfDocument>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

// A report whose pages say which they are.
PreparedReport numberedPages(int count, PageSetup setup = PageSetup::a4Portrait()) {
    // Page numbers in the texts count from 1, so the page at index 1 reads "Sayfa 2".
    PreparedReport report;
    report.setup = setup;
    for (int page = 1; page <= count; ++page) {
        TextRun text;
        text.text = QStringLiteral("Sayfa %1").arg(page);
        text.rect = QRect(100, 100, 1000, 100);
        text.font = FontSpec{ReportFonts::family(), 14};
        report.pages.push_back(PreparedPage{{text}});
    }
    return report;
}

// The text of each page of a PDF file, trimmed.
QStringList pageTexts(const QString& path) {
    QPdfDocument pdf;
    // An unreadable file yields a marker text instead of an empty list, so a comparison with
    // expected pages fails visibly and cannot be mistaken for a document without pages.
    if (pdf.load(path) != QPdfDocument::Error::None)
        return {QStringLiteral("<unreadable>")};
    QStringList texts;
    for (int page = 0; page < pdf.pageCount(); ++page)
        texts << pdf.getAllText(page).text().trimmed();
    return texts;
}

// One request against a report of four pages, with the page indexes expected in printing order.
struct OrderCase {
    const char* what;
    PrintRequest request;
    std::vector<int> pages; // indexes from 0
};

TEST(PrintedPages, OrderFollowsRangeCopiesAndCollation) {
    // A request gives first page, last page, copies and collation, with pages counted from 1 and
    // both ends included. {2, 3, 2, true} therefore gives 1, 2, 1, 2, while {3, 9, 1, true} is cut
    // to pages 3 and 4, indexes 2 and 3.
    const OrderCase cases[] = {
        {"every page once", {1, 4, 1, true}, {0, 1, 2, 3}},
        {"a range", {2, 3, 1, true}, {1, 2}},
        {"one page", {3, 3, 1, false}, {2}},
        {"collated copies repeat the range", {2, 3, 2, true}, {1, 2, 1, 2}},
        {"uncollated copies repeat each page", {2, 3, 3, false}, {1, 1, 1, 2, 2, 2}},
        {"a range past the end is cut at the last page", {3, 9, 1, true}, {2, 3}},
        {"a range before the start is cut at the first page", {0, 2, 1, true}, {0, 1}},
        {"an empty range prints nothing", {4, 2, 1, true}, {}},
        {"no copies still prints one", {1, 2, 0, true}, {0, 1}},
    };
    for (const OrderCase& c : cases)
        EXPECT_EQ(PrintedPages::order(c.request, 4), c.pages) << c.what;
    // With no pages there is nothing to clamp the range to, so the order must come out empty.
    EXPECT_TRUE(PrintedPages::order({1, 1, 1, true}, 0).empty()) << "a report without pages";
}

TEST(PrintedPages, EachPrintedPageIsASheetOfItsOwnOnThePaperOfTheReport) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("baski.pdf"));
    {
        // The inner scope destroys the writer, which finishes the PDF, before the file is read
        // below.
        QPdfWriter writer(path);
        ASSERT_TRUE(PrintedPages::print(numberedPages(3, PageSetup::a4Landscape()),
                                        {2, 3, 2, false}, writer));
    }
    // Two uncollated copies of pages 2 to 3 make four sheets, with the copies of a page next to
    // each other.
    EXPECT_EQ(pageTexts(path), (QStringList{QStringLiteral("Sayfa 2"), QStringLiteral("Sayfa 2"),
                                            QStringLiteral("Sayfa 3"), QStringLiteral("Sayfa 3")}));
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    // In points: A4 across, 297 mm × 210 mm.
    const QSizeF sheet = pdf.pagePointSize(0);
    // 297 / 25.4 × 72 is about 841.9 points and 210 / 25.4 × 72 about 595.3; the tolerance of one
    // point absorbs rounding of the page size.
    EXPECT_NEAR(sheet.width(), 297 / 25.4 * 72, 1.0);
    EXPECT_NEAR(sheet.height(), 210 / 25.4 * 72, 1.0);
}

} // namespace
