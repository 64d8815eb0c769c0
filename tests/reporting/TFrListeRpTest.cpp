// The report of the probe's TOM list: its pages, what every page repeats, the
// rows in the order LISTE's query gives them, and an empty list.
#include "StorageFixture.h"

#include "core/AppConfig.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportPreparer.h"
#include "reporting/TFrListeRp.h"

#include "PageTexts.h"

#include <gtest/gtest.h>

namespace {

const QString Title = QStringLiteral("Vardelon Hafızasındaki TOM Listesi");

// The detail lines of the whole report, "SICIL|AD|TIPAD|TOMID", page by page.
std::vector<QStringList> detailLines(const PreparedReport& report) {
    std::vector<QStringList> pages;
    for (const PreparedPage& page : report.pages) {
        QStringList lines;
        // Starting from kNoRow on each page makes the first detail text open a line of its own, so
        // lines.last() is not reached while the list is still empty.
        int row = kNoRow;
        for (const TextRun& run : PageTexts::of(page, BandKind::Detail)) {
            // Texts with the same row number belong to one printed line; a change of number opens
            // the next. An empty text still adds its separator, which is why a row without a SICIL
            // reads "|Bulunamadı|Bulunamadı|0000DEAD0001".
            if (run.origin.row != row)
                lines.append(QString());
            else
                lines.last() += u'|';
            lines.last() += run.text;
            row = run.origin.row;
        }
        pages.push_back(lines);
    }
    return pages;
}

// A row of TIP 1 whose TOMID and name both carry the number, so a misplaced row shows in the
// comparison. The TOMID takes the decimal digits padded to six: 12 gives "0000A1000012".
ListeRow defined(int sicil) {
    return {QStringLiteral("0000A1%1").arg(sicil, 6, 10, QChar(u'0')), 1, sicil,
            QStringLiteral("Görevli Şükrü Öztürk %1").arg(sicil),
            QStringLiteral("Güvenlik Görevlisi")};
}

// A function that returns a value cannot use ASSERT, so a missing report is recorded by EXPECT and
// replaced by a default one instead of being dereferenced. Tests that index the pages assert their
// number first.
PreparedReport prepare(const QList<ListeRow>& rows) {
    TFrListeRp layout(rows);
    std::optional<PreparedReport> report = ReportPreparer(layout).prepare();
    EXPECT_TRUE(report.has_value());
    return report.value_or(PreparedReport{});
}

class TFrListeRpTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // AppConfig is shared with the other tests. Firma is saved after the base class has set up
        // and put back before it tears down, so the base class finds the value it left.
        savedFirma_ = AppConfig.Firma;
        AppConfig.Firma = QStringLiteral("Çağlayan Güvenlik A.Ş.");
    }
    void TearDown() override {
        AppConfig.Firma = savedFirma_;
        StorageTest::TearDown();
    }

private:
    QString savedFirma_;
};

// Every page: the bold centred title, the company name, the page number, the
// column titles over their frame, and the footer's page number.
TEST_F(TFrListeRpTest, EveryPageRepeatsTheHeaderAndTheFooter) {
    // At 47 rows a page, 100 rows make 47 + 47 + 6, which gives a first, a middle and a last page
    // to compare.
    QList<ListeRow> rows;
    for (int i = 1; i <= 100; ++i)
        rows.append(defined(i));

    const PreparedReport report = prepare(rows);

    EXPECT_EQ(report.setup, PageSetup::a4Portrait().setMargins(10, 10, 10, 10));
    ASSERT_EQ(report.pages.size(), 3u);
    for (std::size_t i = 0; i < report.pages.size(); ++i) {
        SCOPED_TRACE(i);
        const std::vector<TextRun> header = PageTexts::of(report.pages[i], BandKind::PageHeader);
        const TextRun* title = PageTexts::find(header, Title);
        // ASSERT and not EXPECT, because the next lines dereference title.
        ASSERT_TRUE(title);
        EXPECT_TRUE(title->font.bold);
        EXPECT_TRUE(title->alignment & Qt::AlignHCenter);
        // The alignment only centres the text within its own rectangle, so the rectangle itself
        // must also be centred on the sheet.
        EXPECT_EQ(title->rect.center().x(), report.setup.pageRect().center().x());
        EXPECT_TRUE(PageTexts::find(header, QStringLiteral("Çağlayan Güvenlik A.Ş.")));
        // Pages are indexed from 0 but printed from 1, here and in the footer.
        EXPECT_TRUE(PageTexts::find(header, QStringLiteral("Sayfa ... : %1").arg(i + 1)));
        for (const char* column : {"No", "İsim", "Tür", "ID"})
            EXPECT_TRUE(PageTexts::find(header, QString::fromUtf8(column))) << column;
        // The frame is not a text, so PageTexts cannot show it. It is searched for among the
        // page's primitives, where get_if gives null for each primitive of another type.
        EXPECT_TRUE(std::any_of(report.pages[i].primitives.begin(),
                                report.pages[i].primitives.end(), [](const Primitive& p) {
                                    const auto* frame = std::get_if<FrameRun>(&p);
                                    return frame && frame->origin.band == BandKind::PageHeader;
                                }));
        EXPECT_TRUE(PageTexts::find(PageTexts::of(report.pages[i], BandKind::PageFooter),
                                    QStringLiteral("Sayfa %1").arg(i + 1)));
    }
}

TEST_F(TFrListeRpTest, TheRowsFollowEachOtherInTheirOrderAcrossThePages) {
    QList<ListeRow> rows;
    for (int i = 1; i <= 100; ++i)
        rows.append(defined(i));
    // The 101st row has no SICIL; it must keep its place at the end and print an empty first
    // column.
    rows.append({QStringLiteral("0000DEAD0001"), 10, std::nullopt, QStringLiteral("Bulunamadı"),
                 QStringLiteral("Bulunamadı")});

    const PreparedReport report = prepare(rows);

    // Built in the same "SICIL|AD|TIPAD|TOMID" form as detailLines() returns, with an absent SICIL
    // as an empty text, so whole pages compare at once.
    QStringList expected;
    for (const ListeRow& row : rows)
        expected.append(QStringList{row.sicil ? QString::number(*row.sicil) : QString(), row.ad,
                                    row.tipAd, row.tomId}
                            .join(u'|'));
    const std::vector<QStringList> pages = detailLines(report);
    ASSERT_EQ(pages.size(), 3u);
    // The slices cover the 101 rows without gap or overlap: 0 to 46, 47 to 93, and the 7 rows from
    // 94 on.
    EXPECT_EQ(pages[0], expected.mid(0, 47));
    EXPECT_EQ(pages[1], expected.mid(47, 47));
    EXPECT_EQ(pages[2], expected.mid(94));
    const std::vector<TextRun> first = PageTexts::of(report.pages[0], BandKind::Detail);
    EXPECT_TRUE(first[0].alignment & Qt::AlignRight) << "SICIL is right-aligned";
}

TEST_F(TFrListeRpTest, PagesForCountsThePagesThePreparationMakes) {
    // The counts sit on the page limits: no rows still take one page, 47 fill it, 48 open a
    // second, and 141 = 3 x 47 fill the third exactly. pagesFor() gets only the row count, so a
    // change to the band heights or margins that alters the rows per page must reach it too.
    for (const auto& [rowCount, pages] : {std::pair{0, 1}, {1, 1}, {47, 1}, {48, 2}, {141, 3}}) {
        SCOPED_TRACE(rowCount);
        QList<ListeRow> rows;
        for (int i = 1; i <= rowCount; ++i)
            rows.append(defined(i));
        EXPECT_EQ(prepare(rows).pages.size(), std::size_t(pages));
        EXPECT_EQ(TFrListeRp::pagesFor(rowCount), pages);
    }
}

TEST_F(TFrListeRpTest, AnEmptyListPrintsOnePageOfHeaders) {
    const PreparedReport report = prepare({});

    ASSERT_EQ(report.pages.size(), 1u);
    // Without rows no detail text is printed, yet the page is still made with its header and
    // footer, as pagesFor(0) also says.
    EXPECT_TRUE(PageTexts::of(report.pages[0], BandKind::Detail).empty());
    EXPECT_TRUE(PageTexts::find(PageTexts::of(report.pages[0], BandKind::PageHeader), Title));
    EXPECT_TRUE(PageTexts::find(PageTexts::of(report.pages[0], BandKind::PageFooter),
                                QStringLiteral("Sayfa 1")));
}

// LISTE is read in the query's order, whatever order the rows went in.
TEST_F(TFrListeRpTest, PreparesListeByTipAndSicilUnderItsTitleAndTag) {
    openDatabases();
    ListeTable::rebuild(data());
    const ListeRow undefined{QStringLiteral("0000DEAD0001"), 10, std::nullopt,
                             QStringLiteral("Bulunamadı"), QStringLiteral("Bulunamadı")};
    const ListeRow vehicle{QStringLiteral("0000A1000004"), 4, 3, QStringLiteral("34 VR 01"),
                           QStringLiteral("Araç")};
    // The rows go in exactly opposite to the expected order, so insertion order cannot pass for
    // the query's. The vehicle's SICIL 3 lies between 2 and 12 but follows both because its TIP is
    // 4 and theirs is 1. SICIL is ordered as a number, since as text "12" would come before "2".
    ListeTable::write(data(), {undefined, vehicle, defined(12), defined(2)});

    const std::shared_ptr<const ReportDocument> report = TFrListeRp::prepare(data().ZCon());

    ASSERT_TRUE(report);
    EXPECT_EQ(report->title(), Title);
    EXPECT_EQ(report->tag(), 767);
    const std::vector<QStringList> pages = detailLines(report->pages());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0],
              (QStringList{
                  QStringLiteral("2|Görevli Şükrü Öztürk 2|Güvenlik Görevlisi|0000A1000002"),
                  QStringLiteral("12|Görevli Şükrü Öztürk 12|Güvenlik Görevlisi|0000A1000012"),
                  QStringLiteral("3|34 VR 01|Araç|0000A1000004"),
                  QStringLiteral("|Bulunamadı|Bulunamadı|0000DEAD0001"),
              }));
}

// A cancelled preparation leaves nothing behind.
TEST_F(TFrListeRpTest, ACancelledPreparationGivesNoReport) {
    // Answers yes the first time it is asked, so the preparation is given up whenever it first
    // checks.
    class Cancelling : public PreparationObserver {
    public:
        void pagePrepared(int) override {}
        bool cancelRequested() const override { return true; }
    } cancelling;
    openDatabases();
    ListeTable::rebuild(data());
    // LISTE holds a row, so the null result is owed to the cancellation and not to a lack of data.
    ListeTable::write(data(), {defined(1)});

    EXPECT_EQ(TFrListeRp::prepare(data().ZCon(), &cancelling), nullptr);
}

} // namespace
