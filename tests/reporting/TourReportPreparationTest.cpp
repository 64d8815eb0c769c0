// The three tour reports prepared from seeded databases: the rows they print,
// their colours and lines, the header and the totals, and their agreement with
// the audit the command line runs for the same choices.
#include "reporting/TourReportPreparation.h"
#include "StorageFixture.h"
#include "audit/TourAudit.h"
#include "reporting/PreparationObserver.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportPreparation.h"
#include "reporting/TDMRpTur1.h"
#include "support/RecordingPrompt.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// One listed row as a line: the band, then the cells separated by "|", a red
// cell marked "!" and a blue one "~", and " _" when the line is drawn under it.
// Trailing empty cells are left out.
std::string rowText(const ListedRow& row) {
    // Works only on the cells and colours of the row, so a failed comparison shows the printed
    // text and its colour marks side by side.
    QStringList cells;
    for (qsizetype i = 0; i < row.cells.size(); ++i) {
        // The mark goes only on a cell that has text. A red but empty cell thus stays empty and
        // can still be trimmed below, and the colour list is read only at the index of a filled
        // cell.
        const QString mark = row.cells[i].isEmpty()         ? QString()
                             : row.colours[i] == u"red"_qs  ? QStringLiteral("!")
                             : row.colours[i] == u"blue"_qs ? QStringLiteral("~")
                                                            : QString();
        cells << mark + row.cells[i];
    }
    // Only the end is trimmed, since an empty cell in the middle holds a column's place: "Ayşe
    // Işık||15.06.2014 22:02:00" still shows the time in the third column. The first test stops
    // the loop when every cell was empty.
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    // A row whose cells are all empty comes out as its band and a colon alone.
    QString text = row.band + u':' + cells.join(u'|');
    if (row.line == u"below"_qs)
        text += QStringLiteral(" _");
    return text.toStdString();
}

// Totals rows are dropped unless `withSummary` is set. Tests that claim a report has no totals
// must pass true, or a stray totals row would go unnoticed.
std::vector<std::string> rowTexts(const ReportListing& listing, bool withSummary = false) {
    std::vector<std::string> rows;
    for (const ListedRow& row : listing.rows)
        if (withSummary || row.band != u"summary"_qs)
            rows.push_back(rowText(row));
    return rows;
}

// Captions are compared exactly, colon and spaces included, and the first match wins. A caption
// that is not there gives "(none)", which keeps a row left out of the totals apart from one that
// prints "0".
QString summaryValue(const ReportListing& listing, const QString& caption) {
    for (const auto& [name, value] : listing.summary)
        if (name == caption)
            return value;
    return QStringLiteral("(none)");
}

// Tour 1 "Gece": 22:00 and 02:00, ten minutes either way, a patrol of 10 to 30
// minutes, the points Kapı, Depo and Bahçe in any order. Guards Ayşe (5) and
// Mehmet (6); DE2014 is the current year's table.
class TourReportPreparationTest : public StorageTest {
protected:
    // The base class is set up and the databases opened before the first insert, as the tables
    // must exist by then. Each test starts from these definitions with no reads at all, and adds
    // its own to DE2014.
    void SetUp() override {
        StorageTest::SetUp();
        openDatabases();
        // TIP 1 marks a guard and TIP 2 a checkpoint. The SICIL numbers 5, 6 and 11 to 13 are
        // those the reads below refer to, and the TUR1 rows fix the order in which unchecked
        // points are expected: Kapı, Depo, Bahçe.
        exec({
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 5, 'Ayşe Işık')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 6, 'Mehmet Öz')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 11, 'Kapı')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 12, 'Depo')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 13, 'Bahçe')",
            "INSERT INTO TUR (TURNO, AD, TBASMIN, TBASMAX, TSUREMIN, TSUREMAX, SIRALI) "
            "VALUES (1, 'Gece', '00:10', '00:10', '00:10', '00:30', 'F')",
            "INSERT INTO TUR1 VALUES (1, 1, 11, NULL, NULL)",
            "INSERT INTO TUR1 VALUES (1, 2, 12, NULL, NULL)",
            "INSERT INTO TUR1 VALUES (1, 3, 13, NULL, NULL)",
            "INSERT INTO TUR2 (TURNO, SAAT) VALUES (1, '22:00')",
            "INSERT INTO TUR2 (TURNO, SAAT) VALUES (1, '02:00')",
        });
        preparation_ = std::make_unique<TourReportPreparation>(data());
    }

    // A patrol on probe 7 on the evening of 15 June: Kapı read three times, a
    // metal contact and a burst of undefined TOMs, Depo; Bahçe left unchecked.
    // Nobody starts the 02:00 slot.
    void seedEveningPatrol() {
        // The values are probe, time, running number, SICIL, TIP and a zero. The TIP 1 read of
        // guard 5 opens the patrol, and the TIP 2 reads are its checkpoints. TIP 32 is the metal
        // contact and TIP 64 the burst; both carry SICIL 0 because they belong to no definition.
        exec({
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:02:00', 1, 5, 1, 0)",
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:05:00', 2, 11, 2, 0)",
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:07:00', 3, 11, 2, 0)",
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:08:00', 4, 11, 2, 0)",
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:09:00', 5, 0, 32, 0)",
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:10:00', 6, 0, 64, 0)",
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:20:00', 7, 12, 2, 0)",
        });
    }

    // Both slots of the night of 15 June started on time and walked whole.
    void seedFaultlessNight() {
        // Each patrol starts two minutes after its slot, within the ten allowed, and reads its
        // last point at 22:15 or 02:15, thirteen minutes after the guard read and so inside the 10
        // to 30. Moving a read out of these limits, or dropping a point, would break the tests
        // that expect the single "nothing found" line.
        exec({
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:02:00', 1, 5, 1, 0)",
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:05:00', 2, 11, 2, 0)",
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:10:00', 3, 12, 2, 0)",
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:15:00', 4, 13, 2, 0)",
            "INSERT INTO DE2014 VALUES (7, '16.06.2014 02:02:00', 5, 6, 1, 0)",
            "INSERT INTO DE2014 VALUES (7, '16.06.2014 02:05:00', 6, 11, 2, 0)",
            "INSERT INTO DE2014 VALUES (7, '16.06.2014 02:10:00', 7, 12, 2, 0)",
            "INSERT INTO DE2014 VALUES (7, '16.06.2014 02:15:00', 8, 13, 2, 0)",
        });
    }

    // Takes whole days, from 00:00 of the first to 23:59 of the last. A night asked for as one day
    // still reaches its 02:00 slot, because the period is worked out from the tour's slots. Probe
    // and guard selection keep their defaults, and tests change the returned copy where they need
    // other choices.
    ReportChoices choices(ReportKind kind, QDate first, QDate last) const {
        ReportChoices c;
        c.kind = kind;
        c.start = QDateTime(first, QTime(0, 0));
        c.end = QDateTime(last, QTime(23, 59));
        c.probeText = QStringLiteral("Hepsi...");
        c.tour = 1;
        c.tourText = QStringLiteral("1 ; Gece");
        return c;
    }

    // The reference returned points into `result_`, so it shows the newest report after another
    // call. Keep a copy, or the texts from `rowTexts`, to compare two reports.
    const ReportListing& prepare(const ReportChoices& c) {
        std::optional<ReportResult> report = preparation_->prepare(c, prompt);
        EXPECT_TRUE(report.has_value());
        // A failed preparation is recorded but does not stop the test, so the old result is
        // replaced by an empty one. Otherwise the checks that follow would read the rows of an
        // earlier case.
        result_ = report ? std::move(*report) : ReportResult{};
        return result_.listing;
    }

    // The preparation was built on `data()`, so it is released before the base class takes the
    // storage down.
    void TearDown() override {
        preparation_.reset();
        StorageTest::TearDown();
    }

    RecordingPrompt prompt;
    std::unique_ptr<TourReportPreparation> preparation_;
    // Owns the listing handed out by `prepare` and the document that belongs to it, until the next
    // call.
    ReportResult result_;
};

const QDate June15(2014, 6, 15);

// Covers the full layout of one night: a patrol with repeats, a contact and a burst, then a missed
// slot. The period starts at 21:50, the 22:00 slot less the ten minutes a patrol may be early.
TEST_F(TourReportPreparationTest, TourAuditedPrintsEachPatrolWithItsReadsAndUncheckedPoints) {
    seedEveningPatrol();
    const ReportListing& listing = prepare(choices(ReportKind::TourAudited, June15, June15));
    EXPECT_EQ(listing.title, QStringLiteral("Tur Denetimli Güvenlik Görevlisi Raporu"));
    // The period runs across midnight, and the guard reads are audited up to
    // the 02:00 slot's deadline (its start plus the longest patrol, 30 minutes).
    EXPECT_EQ(listing.header[0].second, QStringLiteral("15.06.2014 21:50"));
    EXPECT_EQ(listing.header[1].second, QStringLiteral("16.06.2014 02:30"));
    EXPECT_EQ(listing.header[3].second, QStringLiteral("1 ; Gece"));
    EXPECT_EQ(listing.columns, (QStringList{"Güvenlik Görevlisi", "Kontrol Noktası", "Zaman",
                                            "Süre", "Olay", "Açıklama"}));
    // The fourth column is the time since the last guard or checkpoint read; contacts and bursts
    // do not move that mark. The burst at 22:10 therefore shows two minutes, counted from Kapı at
    // 22:08 and not from the contact at 22:09, and Depo at 22:20 shows twelve.
    const std::vector<std::string> expected = {
        "patrol:Ayşe Işık||15.06.2014 22:02:00 _",
        "detail:|Kapı|15.06.2014 22:05:00|00:03:00",
        "detail:|Kapı|15.06.2014 22:07:00|00:02:00||- Tekrar Kontrol",
        "detail:|Kapı|15.06.2014 22:08:00|00:01:00||- Tekrar Kontrol",
        "detail:|!Vardelon uclarına metal temas etmiş...|!15.06.2014 22:09:00|!00:01:00",
        "detail:|!Vardelon'e Ardarda Çok Sayıda Tanımsız TOM dokundurulmuş|!15.06.2014 "
        "22:10:00|!00:02:00",
        "detail:|Depo|15.06.2014 22:20:00|00:12:00",
        // Only the unbroken run of checkpoint reads after the guard read counts
        // as visited: the metal contact cuts Depo off.
        "detail:|Depo|__/__/____ __:__:__|__:__:__||- Kontrol Edilmemiş",
        "detail:|Bahçe|__/__/____ __:__:__|__:__:__||- Kontrol Edilmemiş",
        "patrol:!Tura Çıkılmamış||16.06.2014 02:00:00 _",
        "detail:|Kapı|__/__/____ __:__:__|__:__:__||- Kontrol Edilmemiş",
        "detail:|Depo|__/__/____ __:__:__|__:__:__||- Kontrol Edilmemiş",
        "detail:|Bahçe|__/__/____ __:__:__|__:__:__||- Kontrol Edilmemiş",
    };
    EXPECT_EQ(rowTexts(listing), expected);
    // Checkpoint reads are counted, not distinct points: three of Kapı and one of Depo make 4.
    // Depo counts here although it is also listed as unchecked. The two repeats are the Kapı reads
    // at 22:07 and 22:08.
    EXPECT_EQ(summaryValue(listing, QStringLiteral("Kontrol Edilen Nokta:")), "4");
    EXPECT_EQ(summaryValue(listing, QStringLiteral("Tekrar Kontrol Edilmiş:")), "2");
    EXPECT_EQ(summaryValue(listing, QStringLiteral("Vardelon ucuna metal temas etmiş :")), "1");
    // The listing ends with the totals rows, and with a contact and a burst counted the last of
    // them is red.
    EXPECT_EQ(listing.rows.back().colours.first(), QStringLiteral("red"));
    // The totals start their own page.
    EXPECT_EQ(listing.pages, 2);
    EXPECT_EQ(result_.document->pageCount(), 2);
    EXPECT_EQ(result_.document->tag(), 767);
}

// The patrol has a guard read and one checkpoint, with neither contact nor burst, so both of those
// counters stay at zero.
TEST_F(TourReportPreparationTest, TotalsLeaveOutMetalAndBurstRowsWhenNoneHappened) {
    exec({
        "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:02:00', 1, 5, 1, 0)",
        "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:05:00', 2, 11, 2, 0)",
    });
    const ReportListing& listing = prepare(choices(ReportKind::TourAudited, June15, June15));
    // "(none)" is the fallback of `summaryValue`: the row is absent, not printed as zero. The next
    // check shows that an ordinary counter at zero does keep its row.
    EXPECT_EQ(summaryValue(listing, QStringLiteral("Vardelon ucuna metal temas etmiş :")),
              "(none)");
    // In this report the caption ends in a space without a colon, while the error report prints it
    // with a colon. As the lookup is exact, the two spellings are not interchangeable.
    EXPECT_EQ(summaryValue(listing, QStringLiteral("Tanımsız Devriye ")), "0");
    EXPECT_EQ(listing.summary.size(), 14u); // sixteen counters less the two red ones
}

// The patrol ends with a metal contact after only five minutes: the duration
// error lands on the metal row and prints there. Kapı read twice carries one
// line; with the duration line on a checkpoint the second line continues.
TEST_F(TourReportPreparationTest, EveryErrorLinePrintsOnTheRowItWasFoundOn) {
    // Both patrols start at 22:02 and fall short of the ten minutes required. The length runs to
    // the last checkpoint read: 22:07 gives five minutes in the first case, although the contact
    // came at 22:08, while the Bahçe read at 22:08 gives six in the second. A continued line
    // leaves the first five cells empty, hence the five separators before its text.
    const struct {
        const char* name;
        std::vector<const char*> reads;
        std::vector<std::string> rows; // after the patrol row
    } cases[] = {
        {"duration error on a metal contact",
         {"INSERT INTO DE2014 VALUES (7, '15.06.2014 22:05:00', 2, 11, 2, 0)",
          "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:06:00', 3, 12, 2, 0)",
          "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:07:00', 4, 13, 2, 0)",
          "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:08:00', 5, 0, 32, 0)"},
         {"detail:|Kapı|15.06.2014 22:05:00|00:03:00", "detail:|Depo|15.06.2014 22:06:00|00:01:00",
          "detail:|Bahçe|15.06.2014 22:07:00|00:01:00",
          "detail:|!Vardelon uclarına metal temas etmiş...|!15.06.2014 22:08:00|!00:01:00||"
          "!- Devriye Erken Bitmiş 00:05:00"}},
        {"two error lines on one checkpoint",
         {"INSERT INTO DE2014 VALUES (7, '15.06.2014 22:05:00', 2, 11, 2, 0)",
          "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:06:00', 3, 12, 2, 0)",
          "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:07:00', 4, 13, 2, 0)",
          "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:08:00', 5, 13, 2, 0)"},
         {"detail:|Kapı|15.06.2014 22:05:00|00:03:00", "detail:|Depo|15.06.2014 22:06:00|00:01:00",
          "detail:|Bahçe|15.06.2014 22:07:00|00:01:00",
          "detail:|Bahçe|15.06.2014 22:08:00|00:01:00||- Tekrar Kontrol",
          "detail:|||||- Devriye Erken Bitmiş 00:06:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is emptied for each case, as the reads of the case before would otherwise join
        // the patrol. The shared guard read has number 1, so the reads of a case count on from 2.
        exec({"DELETE FROM DE2014",
              "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:02:00', 1, 5, 1, 0)"});
        for (const char* read : c.reads)
            exec({read});
        std::vector<std::string> rows =
            rowTexts(prepare(choices(ReportKind::TourAudited, June15, June15)));
        // More rows may follow, because the missed 02:00 slot is listed too. This check must come
        // before the range is cut out below: with four expected rows there have to be at least
        // five, or the end iterator would lie past the vector.
        ASSERT_GE(rows.size(), 1 + c.rows.size());
        EXPECT_EQ(rows[0], "patrol:Ayşe Işık||15.06.2014 22:02:00 _");
        EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.begin() + 1 + c.rows.size()),
                  c.rows);
    }
}

// The report leaves out a faultless patrol, but the audit behind it still sees it. The evening
// walk from 22:02 to 22:15 reads all three points, so the missed slot alone is printed.
TEST_F(TourReportPreparationTest, TourErrorsPrintsOnlyPatrolsWithErrors) {
    // Tuesday evening is walked whole and on time; its 02:00 slot is missed.
    exec({
        "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:02:00', 1, 5, 1, 0)",
        "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:05:00', 2, 11, 2, 0)",
        "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:10:00', 3, 12, 2, 0)",
        "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:15:00', 4, 13, 2, 0)",
    });
    const ReportListing& listing = prepare(choices(ReportKind::TourErrors, June15, June15));
    EXPECT_EQ(listing.title, QStringLiteral("Tur Hataları Raporu"));
    const std::vector<std::string> expected = {
        "patrol:!Tura Çıkılmamış||16.06.2014 02:00:00 _",
        "detail:|Kapı|__/__/____ __:__:__|__:__:__||- Kontrol Edilmemiş",
        "detail:|Depo|__/__/____ __:__:__|__:__:__||- Kontrol Edilmemiş",
        "detail:|Bahçe|__/__/____ __:__:__|__:__:__||- Kontrol Edilmemiş",
    };
    EXPECT_EQ(rowTexts(listing), expected);
    // The totals count the patrol that is not printed.
    EXPECT_EQ(summaryValue(listing, QStringLiteral("Kontrol Edilen Nokta:")), "3");
    EXPECT_EQ(summaryValue(listing, QStringLiteral("Tanımsız Devriye:")), "0");
}

TEST_F(TourReportPreparationTest, TourErrorsWithoutErrorsPrintsOneLineAndNoTotals) {
    seedFaultlessNight();
    const ReportListing& listing = prepare(choices(ReportKind::TourErrors, June15, June15));
    // Totals rows are asked for here, so the comparison also proves that the message is the only
    // row of any band.
    EXPECT_EQ(rowTexts(listing, true),
              (std::vector<std::string>{"message:-------------- Bu tarih aralığında devriye "
                                        "hatası yoktur. --------------"}));
    EXPECT_TRUE(listing.summary.empty());
    // One page, where the audited report of a single night needs two: without totals there is no
    // page for them.
    EXPECT_EQ(listing.pages, 1);
}

// The first unchecked point shares the row of its patrol and each further one gets a row of its
// own. Ayşe's row names Depo, which was read at 22:20 but after the contact had ended her run of
// checkpoints; Kapı came before it and is missing from the list.
TEST_F(TourReportPreparationTest, UncheckedPointsListOneRowPerPoint) {
    seedEveningPatrol();
    const ReportListing& listing = prepare(choices(ReportKind::Unchecked, June15, June15));
    EXPECT_EQ(listing.title, QStringLiteral("Kontrol Edilmeyen Noktalar Raporu"));
    const std::vector<std::string> expected = {
        "patrol:Ayşe Işık|Depo|15.06.2014 22:02:00 _",
        "detail:|Bahçe",
        "patrol:!Tura Çıkılmamış|Kapı|16.06.2014 02:00:00 _",
        "detail:|Depo",
        "detail:|Bahçe",
    };
    EXPECT_EQ(rowTexts(listing, true), expected);
    EXPECT_TRUE(listing.summary.empty());
}

TEST_F(TourReportPreparationTest, UncheckedPointsWithNothingUncheckedPrintsOneLine) {
    seedFaultlessNight();
    const ReportListing& listing = prepare(choices(ReportKind::Unchecked, June15, June15));
    EXPECT_EQ(rowTexts(listing),
              (std::vector<std::string>{"message:-------------- Bu tarih aralığında kontrol "
                                        "edilmeyen nokta yoktur. --------------"}));
}

// Tour 2 has neither start times nor points and nobody walked it; tour 3 has
// one start time and no points. Each report still prints its header page.
TEST_F(TourReportPreparationTest, EmptyResultsPrintTheHeaderPage) {
    // The inserts give tour 2 no limits for start or duration, and tour 3 none for duration, so
    // these cases also run the audit without those values.
    exec({
        "INSERT INTO TUR (TURNO, AD, SIRALI) VALUES (2, 'Boş', 'F')",
        "INSERT INTO TUR (TURNO, AD, TBASMIN, TBASMAX, SIRALI) "
        "VALUES (3, 'Noktasız', '00:10', '00:10', 'F')",
        "INSERT INTO TUR2 (TURNO, SAAT) VALUES (3, '22:00')",
    });
    // With no slot there is nothing to miss: tour 2 yields no rows in the audited report and the
    // message line in the other two. Tour 3 misses its one slot, at 22:00 on the day itself, and
    // having no points its patrol row stands without a checkpoint or detail rows.
    const struct {
        int tour;
        ReportKind kind;
        std::vector<std::string> rows;
    } cases[] = {
        {2, ReportKind::TourAudited, {}},
        {2,
         ReportKind::TourErrors,
         {"message:-------------- Bu tarih aralığında devriye hatası yoktur. --------------"}},
        {2,
         ReportKind::Unchecked,
         {"message:-------------- Bu tarih aralığında kontrol edilmeyen nokta yoktur. "
          "--------------"}},
        // A missed start of a tour without points names the missed start.
        {3, ReportKind::Unchecked, {"patrol:!Tura Çıkılmamış||15.06.2014 22:00:00 _"}},
        {3, ReportKind::TourErrors, {"patrol:!Tura Çıkılmamış||15.06.2014 22:00:00 _"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tour << " kind " << static_cast<int>(c.kind));
        // Only the tour number is changed. The tour text still names Gece, which none of the
        // checks below look at.
        ReportChoices chosen = choices(c.kind, June15, June15);
        chosen.tour = c.tour;
        const ReportListing& listing = prepare(chosen);
        EXPECT_EQ(rowTexts(listing), c.rows);
        // The document is dereferenced on the next line, so a missing one has to end the test
        // here. Something must be drawn on the first page even where the listing has no rows.
        ASSERT_NE(result_.document, nullptr);
        EXPECT_FALSE(result_.document->pages().pages.front().primitives.empty());
    }
}

// Guard 5 on probe 7 and guard 6 on probe 8 both start the 22:00 slot.
TEST_F(TourReportPreparationTest, ProbeAndSelectedGuardsLimitThePatrols) {
    // Both guards start within ten minutes of 22:00, so either patrol would fill the slot; which
    // of them is reported depends on the filters alone.
    exec({
        "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:02:00', 1, 5, 1, 0)",
        "INSERT INTO DE2014 VALUES (7, '15.06.2014 22:05:00', 2, 11, 2, 0)",
        "INSERT INTO DE2014 VALUES (8, '15.06.2014 22:03:00', 3, 6, 1, 0)",
        "INSERT INTO DE2014 VALUES (8, '15.06.2014 22:06:00', 4, 12, 2, 0)",
    });
    // Probe 0 stands for all probes, and no selection for all guards: guard 6 is found on probe 8
    // by the selection alone. When both are set, both must hold. Probe 7 has reads of guard 5
    // only, so selecting guard 6 with it leaves no patrol.
    const struct {
        int probe;
        std::optional<QList<int>> selected;
        std::vector<std::string> patrols; // the patrol rows but the missed 02:00
    } cases[] = {
        {7, std::nullopt, {"patrol:Ayşe Işık||15.06.2014 22:02:00 _"}},
        {8, std::nullopt, {"patrol:Mehmet Öz||15.06.2014 22:03:00 _"}},
        {0, QList<int>{6}, {"patrol:Mehmet Öz||15.06.2014 22:03:00 _"}},
        {7, QList<int>{6}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe);
        ReportChoices chosen = choices(ReportKind::TourAudited, June15, June15);
        chosen.probe = c.probe;
        chosen.selected = c.selected;
        std::vector<std::string> patrols;
        // Missed slots are patrol rows too, and are skipped by their text. In the last case 22:00
        // is missed as well as 02:00, and the list ends up empty.
        for (const std::string& row : rowTexts(prepare(chosen)))
            if (row.starts_with("patrol:") && row.find("Çıkılmamış") == std::string::npos)
                patrols.push_back(row);
        EXPECT_EQ(patrols, c.patrols);
    }
}

TEST_F(TourReportPreparationTest, PeriodAcrossNewYearReadsBothYearTables) {
    // The databases are opened with the year at 2015 so that DE2015 exists for the inserts below.
    // The year is then set back, and the report is prepared with 2014 as the current one.
    setYear(2015);
    openDatabases();
    setYear(2014);
    // The night is split between the tables: the 22:00 patrol lies in DE2014 and the 02:00 one in
    // DE2015, where the running numbers begin again at 1. Both starts are within the ten minutes,
    // so a year left unread would show up as a missed slot.
    exec({
        "INSERT INTO DE2014 VALUES (7, '31.12.2014 22:02:00', 1, 5, 1, 0)",
        "INSERT INTO DE2014 VALUES (7, '31.12.2014 22:05:00', 2, 11, 2, 0)",
        "INSERT INTO DE2015 VALUES (7, '01.01.2015 02:04:00', 1, 6, 1, 0)",
        "INSERT INTO DE2015 VALUES (7, '01.01.2015 02:06:00', 2, 12, 2, 0)",
    });
    const QDate newYearsEve(2014, 12, 31);
    const ReportListing& listing =
        prepare(choices(ReportKind::TourAudited, newYearsEve, newYearsEve));
    EXPECT_EQ(listing.header[1].second, QStringLiteral("01.01.2015 02:30"));
    std::vector<std::string> patrols;
    for (const std::string& row : rowTexts(listing))
        if (row.starts_with("patrol:"))
            patrols.push_back(row);
    EXPECT_EQ(patrols, (std::vector<std::string>{"patrol:Ayşe Işık||31.12.2014 22:02:00 _",
                                                 "patrol:Mehmet Öz||01.01.2015 02:04:00 _"}));
}

// Calls the preparation directly, since the fixture's `prepare` reports a test failure when no
// result comes back.
TEST_F(TourReportPreparationTest, NoYearTableTellsTheOperatorAndPreparesNothing) {
    for (const ReportKind kind :
         {ReportKind::TourAudited, ReportKind::TourErrors, ReportKind::Unchecked}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The prompt is shared by the three rounds, so without clearing it the second would find
        // two messages where one is expected.
        prompt.shown.clear();
        const QDate day(2016, 6, 15);
        EXPECT_FALSE(preparation_->prepare(choices(kind, day, day), prompt));
        // The failed run must leave no audit behind that could be taken for the result of these
        // choices.
        EXPECT_EQ(preparation_->audit(), nullptr);
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text,
                  QStringLiteral("Girilen tarihlere ait devriye dosyası bulunamadı."));
    }
}

// The window asks for pages only: the same pages, the header and totals, and
// none of the rows a year of patrols would otherwise hold twice.
TEST_F(TourReportPreparationTest, PagesOnlyKeepThePagesAndTotalsWithoutTheRows) {
    seedEveningPatrol();
    for (const ReportKind kind :
         {ReportKind::TourAudited, ReportKind::TourErrors, ReportKind::Unchecked}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ReportChoices chosen = choices(kind, June15, June15);
        // Both results are held in their own variables, as the fixture's `prepare` would overwrite
        // the first with the second and the comparison would then be of one report with itself.
        const std::optional<ReportResult> listed =
            ReportPreparation::prepare(data(), chosen, prompt);
        chosen.listRows = false;
        const std::optional<ReportResult> pagesOnly =
            ReportPreparation::prepare(data(), chosen, prompt);
        ASSERT_TRUE(listed && pagesOnly);
        EXPECT_EQ(pagesOnly->document->pages(), listed->document->pages());
        // Makes sure there were rows to leave out; without it the check on the next line would
        // prove nothing.
        EXPECT_FALSE(listed->listing.rows.empty());
        EXPECT_TRUE(pagesOnly->listing.rows.empty());
        EXPECT_EQ(pagesOnly->listing.header, listed->listing.header);
        EXPECT_EQ(pagesOnly->listing.summary, listed->listing.summary);
        EXPECT_EQ(pagesOnly->listing.pages, listed->listing.pages);
    }
}

// Stops after the first page.
class CancelAfterFirstPage : public PreparationObserver {
public:
    void pagePrepared(int) override {}
    // The answer is true from the first time it is asked, so no page needs to be counted.
    bool cancelRequested() const override { return true; }
};

// A cancelled run gives no result at all, not the pages finished so far, and the audit it had
// built is gone afterwards.
TEST_F(TourReportPreparationTest, CancelledPreparationFreesTheAudit) {
    seedEveningPatrol();
    CancelAfterFirstPage cancel;
    EXPECT_FALSE(
        preparation_->prepare(choices(ReportKind::TourAudited, June15, June15), prompt, &cancel));
    EXPECT_EQ(preparation_->audit(), nullptr);
}

// The audit as the command line's audit verb runs it, beside the report of the
// same choices: every patrol the report prints is one of the audit's, in order,
// with its reads and their error lines.
TEST_F(TourReportPreparationTest, ListingAgreesWithTheAuditOfTheSameChoices) {
    seedEveningPatrol();
    // Adds a patrol of guard 6 on probe 8 that starts fifteen minutes after the 02:00 slot, beyond
    // the ten allowed. The three probe choices then differ: 7 sees only Ayşe, 8 only Mehmet and 0
    // both.
    exec({
        "INSERT INTO DE2014 VALUES (8, '16.06.2014 02:15:00', 8, 6, 1, 0)",
        "INSERT INTO DE2014 VALUES (8, '16.06.2014 02:16:00', 9, 13, 2, 0)",
    });
    // The unchecked report is not compared, because its rows name points and carry no error lines.
    for (const ReportKind kind : {ReportKind::TourAudited, ReportKind::TourErrors}) {
        for (const int probe : {0, 7, 8}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << " probe " << probe);
            ReportChoices chosen = choices(kind, June15, June15);
            chosen.probe = probe;
            const ReportListing& listing = prepare(chosen);

            // A separate module audits the same database, so nothing is shared with the report but
            // the data. The order matters: the period is worked out from the opened tour, and the
            // reads of that period must be open before `TurDenetle` goes through them.
            TDMRpTur1 module(data());
            ASSERT_TRUE(module.openTour(1));
            const TourAuditPeriod period = module.period(June15, June15);
            ASSERT_TRUE(module.openReads(period, GuardReadFilter{probe, {}}, prompt));
            module.TurDenetle(kind == ReportKind::TourErrors ? TourAuditVariant::Errors
                                                             : TourAuditVariant::Audited,
                              period);
            std::vector<std::string> fromAudit;
            for (const _BekciKayit& patrol : module.audit().BekciListesi()) {
                // Mirrors the error report, which prints only patrols with `Hatali` set. The
                // audited report prints them all.
                if (kind == ReportKind::TourErrors && !patrol.Hatali)
                    continue;
                fromAudit.push_back("patrol " + patrol.Isim.toStdString());
                // One entry per printed row: a read without errors gives one empty line, and a
                // read with two errors gives two, like the continued row in the report. Empty
                // parts are skipped so that a line break at the end of `Hatalar` does not add a
                // row.
                for (const _Kayit& read : patrol.Kayitlar)
                    for (const QString& line :
                         read.Hatalar.isEmpty()
                             ? QStringList{QString()}
                             : read.Hatalar.split(u"\r\n"_qs, Qt::SkipEmptyParts))
                        fromAudit.push_back("read " + line.toStdString());
            }
            // Cell 5 is the "Açıklama" column, which holds the error line. Totals and message rows
            // are passed over, since the audit's patrol list has nothing to match them.
            std::vector<std::string> fromReport;
            for (const ListedRow& row : listing.rows) {
                if (row.band == u"patrol"_qs)
                    fromReport.push_back("patrol " + row.cells[0].toStdString());
                else if (row.band == u"detail"_qs)
                    fromReport.push_back("read " + row.cells[5].toStdString());
            }
            EXPECT_EQ(fromReport, fromAudit);
            // The counters cover the whole audit, including patrols the error report does not
            // print, so they must agree for both kinds.
            EXPECT_EQ(summaryValue(listing, QStringLiteral("Sıra Hatası:")),
                      QString::number(module.audit().counters().SiraHatasi));
            EXPECT_EQ(summaryValue(listing, QStringLiteral("Kontrol Edilmeyen Nokta:")),
                      QString::number(module.audit().counters().KontrolsuzNokta));
        }
    }
}

} // namespace
