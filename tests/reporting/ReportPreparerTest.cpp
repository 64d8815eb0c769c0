/*
 * Runs ReportPreparer on small layouts with round band heights and compares the prepared pages
 * with hand-made lists of (band kind, row) pairs, which makes page breaks and repeated headers
 * easy to state. rows() makes the data, addTextBand() builds the layout, prepare() runs it, and
 * texts() and bands() read the text runs back from a page. Expected positions are worked out from
 * the height constants, so changing one moves the page breaks in several tests. The last test
 * skips the preparer and renders a single band directly.
 */
#include "reporting/ReportPreparer.h"
#include "TestLayout.h"
#include "core/Clock.h"
#include "reporting/BandRenderer.h"

#include <gtest/gtest.h>

namespace {

using Band = std::pair<BandKind, int>;
using BandList = std::vector<Band>;

// The two headers and the footer take 250 of the 1000 units, which leaves 750, or 15 detail bands
// of 50. The first detail band starts at 150 and the footer at 900.
constexpr int kPageHeader = 100;
constexpr int kColumnHeader = 50;
constexpr int kPageFooter = 100;
constexpr int kDetail = 50;
// 1000 units of sheet less the headers and the footer, in detail bands.
constexpr int kRowsPerPage = (1000 - kPageHeader - kColumnHeader - kPageFooter) / kDetail;

// The rows all share one group, so no group change happens between them. Tests of group bands
// spell out their rows instead.
std::vector<TestLayout::Row> rows(int count, const QString& group = QString()) {
    std::vector<TestLayout::Row> out;
    for (int i = 0; i < count; ++i)
        out.push_back({group, QStringLiteral("satır %1").arg(i)});
    return out;
}

// Returns copies, so a caller can pass a page of a temporary report, as in
// texts(prepare(layout).pages.at(0)), and still use the runs afterwards. Lines, frames and
// pictures are passed over.
std::vector<TextRun> texts(const PreparedPage& page) {
    std::vector<TextRun> out;
    for (const Primitive& primitive : page.primitives)
        if (const auto* run = std::get_if<TextRun>(&primitive))
            out.push_back(*run);
    return out;
}

// The bands printed on a page, in printing order, as (kind, row).
BandList bands(const PreparedPage& page) {
    // A band is seen only through its texts: one without a text would be absent, and one with four
    // labels would appear four times.
    BandList out;
    for (const TextRun& run : texts(page))
        out.emplace_back(run.origin.band, run.origin.row);
    return out;
}

// The band list of a page with only headers and detail rows [first, last).
BandList detailPage(int first, int last) {
    // The range is half open: detailPage(30, 33) gives the two headers and rows 30, 31 and 32.
    BandList out{{BandKind::PageHeader, kNoRow}, {BandKind::ColumnHeader, kNoRow}};
    for (int row = first; row < last; ++row)
        out.emplace_back(BandKind::Detail, row);
    return out;
}

// Page header, column header and a detail band of their usual heights.
void addHeadersAndDetail(TestLayout& layout) {
    layout.addTextBand(BandKind::PageHeader, kPageHeader);
    layout.addTextBand(BandKind::ColumnHeader, kColumnHeader);
    layout.addTextBand(BandKind::Detail, kDetail);
}

PreparedReport prepare(TestLayout& layout) {
    auto report = ReportPreparer(layout).prepare();
    // The check is non-fatal because the ASSERT macros cannot be used in a function that returns a
    // value. When preparation fails, value_or hands back an empty report rather than reading an
    // empty optional.
    EXPECT_TRUE(report.has_value());
    return report.value_or(PreparedReport{});
}

// Keeps the page counts it is told, in order, and asks to cancel once the latest one reaches
// cancelAfter. Zero stands for a run that is not cancelled.
class RecordingObserver : public PreparationObserver {
public:
    explicit RecordingObserver(int cancelAfter = 0) : cancelAfter_(cancelAfter) {}
    void pagePrepared(int pageCount) override { counts.push_back(pageCount); }
    bool cancelRequested() const override {
        // back() needs at least one entry, so with a non-zero limit a page must be reported before
        // this is asked. With a limit of 2, a count of 1 lets the run go on and a count of 2 stops
        // it.
        return cancelAfter_ > 0 && counts.back() >= cancelAfter_;
    }
    std::vector<int> counts;

private:
    int cancelAfter_;
};

} // namespace

TEST(ReportPreparer, DetailRowsOverflowOntoNewPagesUnderRepeatedHeadersAndFooters) {
    // 33 rows at 15 to a page make pages of 15, 15 and 3 rows.
    TestLayout layout(rows(2 * kRowsPerPage + 3), testPage());
    addHeadersAndDetail(layout);
    layout.addTextBand(BandKind::PageFooter, kPageFooter);

    const PreparedReport report = prepare(layout);

    ASSERT_EQ(report.pages.size(), 3u);
    for (int page = 0; page < 3; ++page) {
        // std::min cuts the last page short: its range would be 30 to 45, but the rows end at 33.
        BandList expected = detailPage(page * kRowsPerPage,
                                       std::min((page + 1) * kRowsPerPage, 2 * kRowsPerPage + 3));
        expected.emplace_back(BandKind::PageFooter, kNoRow);
        EXPECT_EQ(bands(report.pages[page]), expected) << "page " << page + 1;
        // The footer sits at the bottom of the sheet whatever the page holds.
        EXPECT_EQ(texts(report.pages[page]).back().rect.top(), 1000 - kPageFooter);
    }
    const auto firstPage = texts(report.pages[0]);
    // Index 2 is the first detail row, since the page header and the column header come before it.
    EXPECT_EQ(firstPage[2].text, QStringLiteral("satır 0"));
    EXPECT_EQ(firstPage[2].rect.top(), kPageHeader + kColumnHeader);
    EXPECT_EQ(firstPage[3].rect.top(), kPageHeader + kColumnHeader + kDetail);
}

TEST(ReportPreparer, MarginsMoveEveryBand) {
    // Margins are in millimetres, left and top first, while positions are in tenths of a
    // millimetre: 15 and 20 become 150 and 200. The A4 rectangle below is in the same tenths.
    TestLayout layout(rows(1), PageSetup::a4Portrait().setMargins(15, 20, 10, 10));
    layout.addTextBand(BandKind::Detail, kDetail);
    const auto page = texts(prepare(layout).pages.at(0));
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].rect.topLeft(), QPoint(150, 200));
    EXPECT_EQ(PageSetup::a4Landscape().pageRect(), QRect(0, 0, 2970, 2100));
}

TEST(ReportPreparer, SummaryFollowsTheLastRowAndMovesToANewPageWhenItDoesNotFit) {
    struct Case {
        int rows;
        std::size_t pages;
    };
    // Three rows end at 300, so a summary of 50 fits above the footer at 900. Fifteen rows end at
    // exactly 900, which leaves no room and forces a second page.
    for (const Case& c : {Case{3, 1}, Case{kRowsPerPage, 2}}) {
        TestLayout layout(rows(c.rows), testPage());
        addHeadersAndDetail(layout);
        layout.addTextBand(BandKind::Summary, kDetail);
        layout.addTextBand(BandKind::PageFooter, kPageFooter);

        const PreparedReport report = prepare(layout);

        ASSERT_EQ(report.pages.size(), c.pages) << c.rows << " rows";
        const BandList last = bands(report.pages.back());
        ASSERT_GE(last.size(), 2u);
        // The page footer closes the page, so the summary is the last entry but one.
        EXPECT_EQ(last[last.size() - 2], Band(BandKind::Summary, kNoRow));
        if (c.pages == 2) {
            EXPECT_EQ(last[2], Band(BandKind::Summary, kNoRow)) << "the summary opens the new page";
        }
    }
}

TEST(ReportPreparer, GroupHeadersAndFootersSurroundEachGroup) {
    TestLayout layout({{"A", "a1"}, {"A", "a2"}, {"B", "b1"}}, testPage());
    layout.addTextBand(BandKind::GroupHeader, kDetail);
    layout.addTextBand(BandKind::Detail, kDetail);
    layout.addTextBand(BandKind::GroupFooter, kDetail);
    layout.addTextBand(BandKind::Summary, kDetail);

    const PreparedReport report = prepare(layout);

    // A group header carries the first row of its group and a group footer the last: A closes with
    // row 1, although it is row 2 that shows the group has changed. The last group is closed
    // before the summary.
    const BandList expected{{BandKind::GroupHeader, 0}, {BandKind::Detail, 0},
                            {BandKind::Detail, 1},      {BandKind::GroupFooter, 1},
                            {BandKind::GroupHeader, 2}, {BandKind::Detail, 2},
                            {BandKind::GroupFooter, 2}, {BandKind::Summary, kNoRow}};
    ASSERT_EQ(report.pages.size(), 1u);
    EXPECT_EQ(bands(report.pages[0]), expected);
}

TEST(ReportPreparer, BandSkippedPerRowLeavesNoGap) {
    TestLayout layout(rows(6), testPage());
    ReportBand& detail = layout.addTextBand(BandKind::Detail, kDetail);
    // The callback asks the layout for its current row each time, so the answer differs from row
    // to row. Rows 0, 2 and 4 are printed at 0, 50 and 100; a skipped row that kept its space
    // would push row 2 down to 100.
    detail.setBeforePrint([&layout] { return layout.currentRow() % 2 == 0; });

    const auto page = texts(prepare(layout).pages.at(0));

    ASSERT_EQ(page.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page[i].origin.row, 2 * i);
        EXPECT_EQ(page[i].rect.top(), i * kDetail);
    }
}

TEST(ReportPreparer, BandThatStartsANewPageDoesNotLeaveAnEmptyFirstPage) {
    TestLayout layout({{"A", "a1"}, {"A", "a2"}, {"B", "b1"}}, testPage());
    layout.addTextBand(BandKind::PageHeader, kPageHeader);
    // The header of group A finds nothing but the page header on page 1 and stays there. The
    // header of group B comes after two detail rows, so it does break the page.
    layout.addTextBand(BandKind::GroupHeader, kDetail).setStartsNewPage(true);
    layout.addTextBand(BandKind::Detail, kDetail);

    const PreparedReport report = prepare(layout);

    ASSERT_EQ(report.pages.size(), 2u);
    EXPECT_EQ(bands(report.pages[0]), (BandList{{BandKind::PageHeader, kNoRow},
                                                {BandKind::GroupHeader, 0},
                                                {BandKind::Detail, 0},
                                                {BandKind::Detail, 1}}));
    EXPECT_EQ(bands(report.pages[1]), (BandList{{BandKind::PageHeader, kNoRow},
                                                {BandKind::GroupHeader, 2},
                                                {BandKind::Detail, 2}}));
}

TEST(ReportPreparer, AutoSizeLabelGrowsItsBandWhenTheBandMayGrow) {
    const QString longText = QStringLiteral("Çok uzun bir açıklama ").repeated(20);
    for (bool canGrow : {true, false}) {
        TestLayout layout({{"", longText}, {"", "kısa"}}, testPage());
        ReportBand& detail = layout.addTextBand(BandKind::Detail, kDetail);
        detail.setCanGrow(canGrow);
        detail.labels().front().autoSize = true;

        const auto page = texts(prepare(layout).pages.at(0));

        ASSERT_EQ(page.size(), 2u);
        EXPECT_GT(page[0].rect.height(), kDetail) << "the label holds all its lines";
        EXPECT_TRUE(page[0].alignment & Qt::TextWordWrap);
        EXPECT_EQ(page[1].rect.height(), kDetail) << "a short text keeps the label's height";
        // QRect::bottom() is the last unit inside the rectangle, hence the + 1. A band that may
        // not grow keeps its height of 50, so the second row starts at 50 even though the long
        // text reaches further down.
        EXPECT_EQ(page[1].rect.top(), canGrow ? page[0].rect.bottom() + 1 : kDetail);
    }
}

TEST(ReportPreparer, SystemVariablesShowPageNumberPageCountDateAndTime) {
    FixedClock clock(QDateTime(QDate(2026, 2, 9), QTime(8, 5, 7)));
    setAppClock(&clock);
    TestLayout layout(rows(2 * kRowsPerPage + 1), testPage());
    addHeadersAndDetail(layout);
    ReportBand& footer =
        layout.addTextBand(BandKind::PageFooter, kPageFooter, QStringLiteral("Sayfa %1"));
    footer.labels().front().variable = SystemVariable::PageNumber;
    const std::pair<SystemVariable, QString> others[] = {
        {SystemVariable::PageCount, QStringLiteral("/ %1")},
        {SystemVariable::Date, QStringLiteral("%1")},
        {SystemVariable::Time, QStringLiteral("%1")}};
    for (const auto& [variable, pattern] : others) {
        Label& label = footer.addLabel(QRect(0, 0, 300, kPageFooter),
                                       FontSpec{QStringLiteral("DejaVu Sans"), 8});
        label.text = pattern;
        label.variable = variable;
    }

    const PreparedReport report = prepare(layout);
    // The clock is a local object set for the whole program. It is taken out before the first
    // ASSERT, which could leave the test early with the pointer still set.
    setAppClock(nullptr);

    ASSERT_EQ(report.pages.size(), 3u);
    for (int page = 0; page < 3; ++page) {
        const auto runs = texts(report.pages[page]);
        // The four footer labels are the last runs of the page, in the order they were added. Page
        // 1 must show "/ 3" too, although the total is known only once the last row has been
        // placed.
        const std::vector<QString> footerTexts{runs[runs.size() - 4].text,
                                               runs[runs.size() - 3].text,
                                               runs[runs.size() - 2].text, runs.back().text};
        EXPECT_EQ(footerTexts, (std::vector<QString>{
                                   QStringLiteral("Sayfa %1").arg(page + 1), QStringLiteral("/ 3"),
                                   QStringLiteral("09.02.2026"), QStringLiteral("08:05:07")}));
    }
}

TEST(ReportPreparer, ObserverCountsEveryPageAndCanCancelPartWay) {
    struct Case {
        int cancelAfter;
        std::vector<int> counts;
        bool prepared;
    };
    // 45 rows fill three pages exactly, and no empty fourth page may be counted. With a limit of 2
    // the run ends after the second count and yields no report.
    for (const Case& c : {Case{0, {1, 2, 3}, true}, Case{2, {1, 2}, false}}) {
        TestLayout layout(rows(3 * kRowsPerPage), testPage());
        addHeadersAndDetail(layout);
        layout.addTextBand(BandKind::PageFooter, kPageFooter);
        RecordingObserver observer(c.cancelAfter);

        const auto report = ReportPreparer(layout, &observer).prepare();

        EXPECT_EQ(observer.counts, c.counts);
        EXPECT_EQ(report.has_value(), c.prepared);
        if (!c.prepared) {
            EXPECT_LT(layout.needDataCalls(), 3 * kRowsPerPage)
                << "no rows are read after cancelling";
        }
    }
}

// A summary that starts its own page: cancelling on the page before it stops
// the run there, with the summary neither placed nor breaking another page.
TEST(ReportPreparer, CancelBeforeASummaryOnItsOwnPageStopsThere) {
    TestLayout layout(rows(3), testPage());
    addHeadersAndDetail(layout);
    layout.addTextBand(BandKind::PageFooter, kPageFooter);
    // At 15 times 50 the summary takes the whole 750 units between headers and footer, so it fits
    // only on a page of its own.
    layout.addTextBand(BandKind::Summary, kRowsPerPage * kDetail).setStartsNewPage(true);
    RecordingObserver observer(1);

    EXPECT_FALSE(ReportPreparer(layout, &observer).prepare().has_value());
    EXPECT_EQ(observer.counts, std::vector<int>{1});
}

TEST(ReportPreparer, PreparedReportsCompareByTheirPrimitives) {
    // Each call prepares a layout of its own, so two reports can be equal only through their
    // contents.
    const auto make = [](const QString& text) {
        TestLayout layout({{"", text}}, testPage());
        layout.addTextBand(BandKind::Detail, kDetail)
            .addFrame(BandFrame{QRect(0, 0, 100, 40), Qt::black, QColor(), 2});
        return prepare(layout);
    };
    EXPECT_EQ(make(QStringLiteral("bir")), make(QStringLiteral("bir")));
    EXPECT_NE(make(QStringLiteral("bir")), make(QStringLiteral("iki")));
}

// A filled strip behind column titles must not hide them: backgrounds are
// painted first, then lines, then texts, whatever order the layout added them in.
TEST(BandRendererTest, FramesAndPicturesArePaintedBeneathLinesAndTexts) {
    ReportBand band(BandKind::ColumnHeader, 60);
    band.addLabel(QRect(0, 0, 300, 50), FontSpec{QStringLiteral("Tahoma"), 9, true}).text =
        QStringLiteral("İsim");
    band.addLine({QPoint(0, 55), QPoint(300, 55)});
    band.addFrame({QRect(0, 0, 300, 50), Qt::black, QColor(Qt::lightGray), 2});
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    band.addPicture({QRect(0, 0, 40, 40), logo});
    // The band received its label first, then the line, the frame and the picture, so the order
    // checked below cannot come from the order of adding.
    const RenderedBand rendered = BandRenderer().render(band, {BandKind::ColumnHeader, kNoRow}, {});
    ASSERT_EQ(rendered.primitives.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<FrameRun>(rendered.primitives[0]));
    EXPECT_TRUE(std::holds_alternative<PictureRun>(rendered.primitives[1]));
    EXPECT_TRUE(std::holds_alternative<LineRun>(rendered.primitives[2]));
    EXPECT_TRUE(std::holds_alternative<TextRun>(rendered.primitives[3]));
}
