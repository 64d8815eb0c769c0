// The shared shape of the guard, checkpoint and event reports on their pages:
// what every page repeats, the footer with and without a checking operator, the
// colours, sides and rules of the detail lines and the event report's message.
#include "reporting/ReportPreparer.h"
#include "reporting/TRpGuv.h"
#include "reporting/TRpNok.h"
#include "reporting/TRpOl.h"

#include "PageTexts.h"

#include <gtest/gtest.h>

namespace {

// The initialiser fills the struct by position: start, end, probe, company, then the checking
// operator. Only the last varies, and an empty string asks for the footer without a signature.
ReadReportHeader header(const QString& user) {
    return {QStringLiteral("31.12.2013 22:00"), QStringLiteral("01.01.2014 02:00"),
            QStringLiteral("3 ; Kalem 3"), QStringLiteral("Güven AŞ"), user};
}

// The two lists run parallel, so colours[i] belongs to cells[i] and both need the same length. An
// empty line means that the row carries no rule; the tests here also pass "above" and "below".
ListedRow row(QStringList cells, QStringList colours, const QString& line = {}) {
    return {std::move(cells), std::move(colours), line, QStringLiteral("detail")};
}

QStringList black(int count) {
    return QStringList(count, QStringLiteral("black"));
}

// A failed preparation is recorded with EXPECT, because ASSERT cannot be used in a function that
// returns a value. The empty report handed back instead has no pages, so the page count that each
// caller asserts next ends the test before a page is indexed.
PreparedReport prepared(ReportLayout& layout) {
    std::optional<PreparedReport> report = ReportPreparer(layout).prepare();
    EXPECT_TRUE(report.has_value());
    return report.value_or(PreparedReport{});
}

// Copies the runs in the order in which the page holds them, and the rule test relies on that
// order when it takes lines[0] for the upper row. Rules of the header and footer bands are left
// out by the band check.
std::vector<LineRun> detailLines(const PreparedPage& page) {
    std::vector<LineRun> out;
    for (const Primitive& primitive : page.primitives)
        if (const auto* run = std::get_if<LineRun>(&primitive);
            run && run->origin.band == BandKind::Detail)
            out.push_back(*run);
    return out;
}

} // namespace

TEST(ReadReportLayoutTest, EveryPageRepeatsTheHeaderAndTheSignedFooter) {
    std::vector<ListedRow> rows;
    // The rows only have to overflow one page. Minutes start again after 60 rows, so row 75 prints
    // 00:15:00 just as row 15 does.
    for (int i = 0; i < 120; ++i)
        rows.push_back(
            row({"", "Kapı", QStringLiteral("01.01.2014 00:%1:00").arg(i % 60), "", ""}, black(5)));
    TRpGuv layout(header(QStringLiteral("Ali Veli")), rows);
    const PreparedReport report = prepared(layout);
    // With a single page the loop below would say nothing about repetition, so a second page is
    // required first.
    ASSERT_GT(report.pages.size(), 1u);
    for (std::size_t page = 0; page < report.pages.size(); ++page) {
        SCOPED_TRACE(page);
        const std::vector<TextRun> top = PageTexts::of(report.pages[page], BandKind::PageHeader);
        for (const char* text :
             {"Güvenlik Görevlisi Raporu", "Güven AŞ", "Başlangıç :", "31.12.2013 22:00",
              "Bitiş :", "01.01.2014 02:00", "Vardelon :", "3 ; Kalem 3", "Güvenlik Görevlisi",
              "Kontrol Noktası", "Zaman", "Süre", "Olay"})
            EXPECT_TRUE(PageTexts::find(top, QString::fromUtf8(text))) << text;
        // The index starts at 0 and the printed number at 1, so report.pages[0] must read "Sayfa
        // ... : 1".
        EXPECT_TRUE(PageTexts::find(top, QStringLiteral("Sayfa ... : %1").arg(page + 1)));
        const TextRun* title = PageTexts::find(top, QStringLiteral("Güvenlik Görevlisi Raporu"));
        ASSERT_TRUE(title);
        EXPECT_TRUE(title->font.bold);
        EXPECT_EQ(title->font.pointSize, 10);
        const std::vector<TextRun> bottom = PageTexts::of(report.pages[page], BandKind::PageFooter);
        EXPECT_TRUE(PageTexts::find(bottom, QStringLiteral("Kontrol eden: Ali Veli")));
        EXPECT_TRUE(PageTexts::find(bottom, QStringLiteral("İmza :")));
    }
}

TEST(ReadReportLayoutTest, FooterWithoutCheckingOperatorIsASliverWithoutSignature) {
    TRpNok layout(header(QString()), {});
    ASSERT_TRUE(layout.band(BandKind::PageFooter));
    // The height is read before any page is prepared, so the layout must have settled it from the
    // header it was constructed with.
    EXPECT_EQ(layout.band(BandKind::PageFooter)->heightUnits(), 5);
    const PreparedReport report = prepared(layout);
    ASSERT_EQ(report.pages.size(), 1u); // printed even when empty
    EXPECT_TRUE(PageTexts::of(report.pages[0], BandKind::PageFooter).empty());
    EXPECT_TRUE(PageTexts::find(PageTexts::of(report.pages[0], BandKind::PageHeader),
                                QStringLiteral("Kontrol Noktası Raporu")));
}

// The guard report's warning sits right in red, a name left in black; rules are
// drawn only with the rows that carry one, at their top or bottom.
TEST(ReadReportLayoutTest, DetailLinesCarryTheirColoursSidesAndRules) {
    // Index 1 is the column that holds the warning text in the third row; the other four cells
    // stay black.
    QStringList warning = black(5);
    warning[1] = QStringLiteral("red");
    TRpGuv layout(header(QString()),
                  {row({"Ayşe", "", "t0", "", ""}, black(5)),
                   row({"", "Kapı", "t1", "00:01:00", ""}, black(5), QStringLiteral("above")),
                   row({"", "Vardelon ucuna metal temas etmiş.", "t2", "", ""}, warning),
                   row({"", "Depo", "t3", "", ""}, black(5), QStringLiteral("below"))});
    const PreparedReport report = prepared(layout);
    ASSERT_EQ(report.pages.size(), 1u);
    const std::vector<TextRun> detail = PageTexts::of(report.pages[0], BandKind::Detail);
    const TextRun* metal =
        PageTexts::find(detail, QStringLiteral("Vardelon ucuna metal temas etmiş."));
    const TextRun* point = PageTexts::find(detail, QStringLiteral("Kapı"));
    ASSERT_TRUE(metal && point);
    EXPECT_EQ(metal->colour, QColor(Qt::red));
    // Alignment is a set of flags that may also hold a vertical part, so the horizontal bit is
    // tested instead of comparing the whole value.
    EXPECT_TRUE(metal->alignment & Qt::AlignRight);
    EXPECT_EQ(point->colour, QColor(Qt::black));
    EXPECT_TRUE(point->alignment & Qt::AlignLeft);

    const std::vector<LineRun> lines = detailLines(report.pages[0]);
    // Four rows but two rules: the first and third rows have an empty line and must contribute
    // none.
    ASSERT_EQ(lines.size(), 2u);
    // The made-up times are unique in the report, which makes t1 and t3 handles for finding the
    // second and fourth rows.
    const TextRun* second = PageTexts::find(detail, QStringLiteral("t1"));
    const TextRun* fourth = PageTexts::find(detail, QStringLiteral("t3"));
    ASSERT_TRUE(second && fourth);
    // The shared origin row ties the rule to its text. Its height is then compared with the middle
    // of that text; y grows downwards, so a smaller or equal y means the top side and a larger or
    // equal one the bottom.
    EXPECT_EQ(lines[0].origin.row, second->origin.row);
    EXPECT_LE(lines[0].from.y(), second->rect.center().y());
    EXPECT_EQ(lines[1].origin.row, fourth->origin.row);
    EXPECT_GE(lines[1].from.y(), fourth->rect.center().y());
}

TEST(ReadReportLayoutTest, EventReportShowsItsMessageOnlyWithoutEvents) {
    struct Case {
        const char* name;
        std::vector<ListedRow> rows;
        int headerHeight;
        bool message;
    };
    // The same layout must choose between two header heights by its rows alone: without rows the
    // header takes the height that has room for the message, with one row the common height.
    const Case cases[] = {
        {"no event", {}, TRpOl::MessageHeaderHeight, true},
        {"an event",
         {row({"", "", "t", "00:02:00", "Yangın"}, black(5))},
         ReadReportLayout::HeaderHeight,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRpOl layout(header(QString()), c.rows);
        ASSERT_TRUE(layout.band(BandKind::PageHeader));
        EXPECT_EQ(layout.band(BandKind::PageHeader)->heightUnits(), c.headerHeight);
        const PreparedReport report = prepared(layout);
        // The case without events must still give a page, since the message is printed in the page
        // header and not in a detail line.
        ASSERT_EQ(report.pages.size(), 1u);
        const TextRun* message = PageTexts::find(
            PageTexts::of(report.pages[0], BandKind::PageHeader), TRpOl::noEventText());
        EXPECT_EQ(message != nullptr, c.message);
        if (message) {
            EXPECT_TRUE(message->font.bold);
            EXPECT_EQ(message->font.pointSize, 12);
        }
    }
}
