// The reads of a started patrol: point tests, intervals, duration, special reads.
#include "AuditFixture.h"

#include "support/RecordingPrompt.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// The reads of a patrol opened by a guard read at 08:00.
ReadList patrol() {
    // The guard read opens the patrol but gets no row of its own in the expected texts; it shows
    // only as the start of the first interval, so a point at 08:01 has 00:01:00.
    return ReadList().guard(on(1, 8, 0));
}

struct PatrolOutcome {
    Texts reads;
    AuditCounters counters;
};

// One slot at 08:00 audited over `reads`: the first patrol's read records.
PatrolOutcome walk(const TourSetup& setup, const ReadList& reads) {
    // The run dies with this function, so the outcome holds copies of the texts and counters.
    AuditRun run(makeTour(setup), reads);
    // The period is the 08:00 start widened by the default tolerance of ten minutes on either
    // side.
    run.audit.TurDenetle(TourAuditVariant::Errors, on(1, 7, 50), on(1, 8, 10));
    // at(0) throws when the audit lists no patrol, which fails the test instead of reading past
    // the end.
    return {readTexts(run.audit.BekciListesi().at(0)), run.audit.counters()};
}

// The points always have the order A, B, C; whether that order is tested depends on `sirali`
// alone, and some tests pass "F".
TourSetup orderedABC(const char* sirali) {
    TourSetup setup{{hm(8, 0)}};
    setup.sirali = QString::fromUtf8(sirali);
    setup.points = pointsABC();
    return setup;
}

TEST(DevriyeIsle, TestsOrderRepeatAndOutOfTourPointsWithTheFirstMatchingTestOnly) {
    struct Case {
        const char* name;
        const char* sirali;
        ReadList reads;
        Texts expected;
    };
    // The order test compares a read's place in the patrol with the point's SIRA. With reads 11,
    // 99, 12 the outside point takes place 2, so 12 comes third with SIRA 2 and gets the order
    // error. A second read of 11 is also out of place, but carries the repeat line only. Rows of
    // the reads come first, in time order, and the unchecked points follow in tour order. After
    // the metal contact, 12 is listed both as read and as unchecked, while the outside point 99
    // has no such effect.
    const Case cases[] = {
        {"in order",
         "T",
         patrol().point(on(1, 8, 1), 11).point(on(1, 8, 2), 12).point(on(1, 8, 3), 13),
         {"2 11 Kapı A|||00:01:00|R", "2 12 Depo B|||00:01:00|R", "2 13 Çatı C|||00:01:00|R"}},
        {"an outside point takes a position",
         "T",
         patrol().point(on(1, 8, 1), 11).point(on(1, 8, 2), 99).point(on(1, 8, 3), 12),
         {"2 11 Kapı A|||00:01:00|R", "2 99 P99|- Devriye Dışı Nokta;||00:01:00|R",
          "2 12 Depo B|- Sıra Hatası;||00:01:00|R", "2 13 Çatı C|- Kontrol Edilmemiş;|||U"}},
        {"read twice",
         "T",
         patrol().point(on(1, 8, 1), 11).point(on(1, 8, 2), 11),
         {"2 11 Kapı A|||00:01:00|R", "2 11 Kapı A|- Tekrar Kontrol;||00:01:00|R",
          "2 12 Depo B|- Kontrol Edilmemiş;|||U", "2 13 Çatı C|- Kontrol Edilmemiş;|||U"}},
        {"unordered tour: no order test",
         "F",
         patrol().point(on(1, 8, 1), 11).point(on(1, 8, 2), 99).point(on(1, 8, 3), 12),
         {"2 11 Kapı A|||00:01:00|R", "2 99 P99|- Devriye Dışı Nokta;||00:01:00|R",
          "2 12 Depo B|||00:01:00|R", "2 13 Çatı C|- Kontrol Edilmemiş;|||U"}},
        {"lower-case y orders",
         "y",
         patrol().point(on(1, 8, 1), 12),
         {"2 12 Depo B|- Sıra Hatası;||00:01:00|R", "2 11 Kapı A|- Kontrol Edilmemiş;|||U",
          "2 13 Çatı C|- Kontrol Edilmemiş;|||U"}},
        {"E does not order",
         "E",
         patrol().point(on(1, 8, 1), 12),
         {"2 12 Depo B|||00:01:00|R", "2 11 Kapı A|- Kontrol Edilmemiş;|||U",
          "2 13 Çatı C|- Kontrol Edilmemiş;|||U"}},
        {"a repeat out of order is only a repeat",
         "T",
         patrol().point(on(1, 8, 1), 11).point(on(1, 8, 2), 12).point(on(1, 8, 3), 11),
         {"2 11 Kapı A|||00:01:00|R", "2 12 Depo B|||00:01:00|R",
          "2 11 Kapı A|- Tekrar Kontrol;||00:01:00|R", "2 13 Çatı C|- Kontrol Edilmemiş;|||U"}},
        {"a metal contact counts as a position",
         "T",
         patrol().point(on(1, 8, 1), 11).special(on(1, 8, 2), 32).point(on(1, 8, 3), 12),
         {"2 11 Kapı A|||00:01:00|R", "32 0 Vardelon ucu metale temas etmiş...|||00:01:00|R",
          "2 12 Depo B|- Sıra Hatası;||00:02:00|R", "2 12 Depo B|- Kontrol Edilmemiş;|||U",
          "2 13 Çatı C|- Kontrol Edilmemiş;|||U"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walk(orderedABC(c.sirali), c.reads).reads, c.expected) << c.name;
}

TEST(DevriyeIsle, TestsTheIntervalBeforeAPointOnlyWhenBothLimitsAreSet) {
    struct Case {
        AuditTime sure1, sure2, after;
        const char* expected;
    };
    // Both limits are inclusive: with 2 and 5 minutes, 02:00 and 05:00 pass while 01:59 and 05:01
    // fail. A zero in either limit switches off the whole test, so one minute passes against a
    // lower limit of two when the upper one is 0.
    const Case cases[] = {
        {hm(0, 2), hm(0, 5), hm(0, 1, 30), "2 11 Kapı A|- Erken Kontrol Edilmiş;||00:01:30|R"},
        {hm(0, 2), hm(0, 5), hm(0, 1, 59), "2 11 Kapı A|- Erken Kontrol Edilmiş;||00:01:59|R"},
        {hm(0, 2), hm(0, 5), hm(0, 2), "2 11 Kapı A|||00:02:00|R"},
        {hm(0, 2), hm(0, 5), hm(0, 5), "2 11 Kapı A|||00:05:00|R"},
        {hm(0, 2), hm(0, 5), hm(0, 5, 1), "2 11 Kapı A|- Geç Kontrol Edilmiş;||00:05:01|R"},
        {hm(0, 2), hm(0, 5), hm(0, 6), "2 11 Kapı A|- Geç Kontrol Edilmiş;||00:06:00|R"},
        {hm(0, 2), 0, hm(0, 1), "2 11 Kapı A|||00:01:00|R"},
        {0, hm(0, 5), hm(0, 9), "2 11 Kapı A|||00:09:00|R"},
    };
    for (const Case& c : cases) {
        TourSetup setup{{hm(8, 0)}};
        setup.points = {{11, 1, c.sure1, c.sure2, pointName(11)}};
        const Texts reads = walk(setup, patrol().point(on(1, 8, 0) + c.after, 11)).reads;
        EXPECT_EQ(reads, Texts{c.expected}) << timeText(on(1, 0, 0) + c.after);
    }
}

TEST(DevriyeIsle, TheIntervalRunsFromThePreviousGuardOrCheckpointRead) {
    TourSetup setup{{hm(8, 0)}};
    setup.points = {{11, 1, 0, 0, pointName(11)}, {12, 2, hm(0, 5), hm(0, 8), pointName(12)}};
    // Point 12 must come 5 to 8 minutes after the read its interval starts from. Counted from 11
    // at 08:03 it has 7 minutes and passes; from the special read at 08:06 it would have 4 and be
    // early, from the guard read 10 and be late. The expected row without an error therefore
    // proves the starting point.
    const PatrolOutcome outcome = walk(setup, patrol()
                                                  .point(on(1, 8, 3), 11)
                                                  .event(on(1, 8, 4), "Kapı açık")
                                                  .special(on(1, 8, 6), 64)
                                                  .point(on(1, 8, 10), 12));
    EXPECT_EQ(outcome.reads,
              (Texts{"2 11 Kapı A||Kapı açık|00:03:00|R", "0 0 |||00:01:00|R",
                     "64 0 Vardelon'e Ardarda Çok Sayıda Tanımsız TOM dokundurulmuş|||00:03:00|R",
                     "2 12 Depo B|||00:07:00|R", "2 12 Depo B|- Kontrol Edilmemiş;|||U"}));
    // One for the code 64 read; the unchecked count of 1 is the second row of point 12, which was
    // read only after the event.
    EXPECT_EQ(outcome.counters.TanimsizTom, 1);
    EXPECT_EQ(outcome.counters.LNokta, 2);
    EXPECT_EQ(outcome.counters.KontrolsuzNokta, 1);
}

// An event code read after a checkpoint names the event on the checkpoint row;
// a checkpoint read after the event does not count as visited by the guard read,
// so it is listed again as unchecked.
TEST(DevriyeIsle, AnEventCodeEndsTheRunOfVisitedPoints) {
    const PatrolOutcome outcome =
        walk(orderedABC("F"),
             patrol().point(on(1, 8, 1), 11).event(on(1, 8, 2), "Yangın").point(on(1, 8, 3), 12));
    EXPECT_EQ(
        outcome.reads,
        (Texts{"2 11 Kapı A||Yangın|00:01:00|R", "0 0 |||00:01:00|R", "2 12 Depo B|||00:02:00|R",
               "2 12 Depo B|- Kontrol Edilmemiş;|||U", "2 13 Çatı C|- Kontrol Edilmemiş;|||U"}));
    // Point 12, although read at 08:03, and point 13, which was never read.
    EXPECT_EQ(outcome.counters.KontrolsuzNokta, 2);
}

TEST(DevriyeSuresiDenetle, PutsTheDurationLineOnTheLastReadOfThePatrol) {
    struct Case {
        AuditTime lastPoint;
        const char* expected;
        qint32 tooShort, tooLong;
    };
    // The duration counts from 08:00, but the interval column from the read of 11 at 08:01, so a
    // last point at 01:00:01 shows 00:59:01. The limits of 20 minutes and one hour, the latter the
    // default of TourSetup, are themselves allowed.
    const Case cases[] = {
        {hm(1, 0, 1), "2 12 Depo B|- Devriye Geç Bitmiş 01:00:01;||00:59:01|R", 0, 1},
        {hm(1, 0, 0), "2 12 Depo B|||00:59:00|R", 0, 0},
        {hm(0, 20, 0), "2 12 Depo B|||00:19:00|R", 0, 0},
        {hm(0, 19, 59), "2 12 Depo B|- Devriye Erken Bitmiş 00:19:59;||00:18:59|R", 1, 0},
    };
    for (const Case& c : cases) {
        TourSetup setup{{hm(8, 0)}};
        setup.sureMin = hm(0, 20);
        setup.points = {{11, 1, 0, 0, pointName(11)}, {12, 2, 0, 0, pointName(12)}};
        const PatrolOutcome outcome =
            walk(setup, patrol().point(on(1, 8, 1), 11).point(on(1, 8, 0) + c.lastPoint, 12));
        // Stops the test here on a wrong count, since the next line indexes the second row.
        ASSERT_EQ(outcome.reads.size(), 2u);
        EXPECT_EQ(outcome.reads[1], c.expected);
        EXPECT_EQ(outcome.counters.TurSuresiEksik, c.tooShort);
        EXPECT_EQ(outcome.counters.TurSuresiFazla, c.tooLong);
    }
}

// The line lands on the last read even when that is not a checkpoint read, and a
// point error and a duration line can share it; the unchecked rows come after.
TEST(DevriyeSuresiDenetle, TheLastReadCanCarryTwoLines) {
    TourSetup setup{{hm(8, 0)}, hm(0, 10), hm(0, 10), hm(0, 20), hm(1, 0), QStringLiteral("T")};
    setup.points = pointsABC();
    // 12 comes first with SIRA 2 and 11 second with SIRA 1, so both are out of order. The patrol
    // lasts two minutes against a minimum of 20, and that line is added after the order error of
    // the last read.
    const Texts reads = walk(setup, patrol().point(on(1, 8, 1), 12).point(on(1, 8, 2), 11)).reads;
    EXPECT_EQ(reads,
              (Texts{"2 12 Depo B|- Sıra Hatası;||00:01:00|R",
                     "2 11 Kapı A|- Sıra Hatası;- Devriye Erken Bitmiş 00:02:00;||00:01:00|R",
                     "2 13 Çatı C|- Kontrol Edilmemiş;|||U"}));
    const Texts afterEvent =
        walk(setup, patrol().point(on(1, 8, 1), 11).event(on(1, 8, 2), "Arıza")).reads;
    // The line stands on the event's row, yet its figure is 00:01:00: the duration ends at the
    // last checkpoint read, 08:01, and not at the event, 08:02.
    EXPECT_EQ(afterEvent[1], "0 0 |- Devriye Erken Bitmiş 00:01:00;||00:01:00|R");
}

// A patrol without a checkpoint read has no duration to test: the figure must not
// come from the last checkpoint of an earlier patrol.
TEST(DevriyeSuresiDenetle, APatrolWithoutCheckpointReadsGetsNoDurationLine) {
    TourSetup setup{{hm(8, 0), hm(12, 0)}};
    setup.sureMin = hm(0, 20);
    setup.points = {{11, 1, 0, 0, pointName(11)}};
    // The first patrol lasts 30 minutes and meets the minimum of 20, so any short duration counted
    // below could only come from the second, which has a special read but no checkpoint.
    AuditRun run(makeTour(setup), ReadList()
                                      .guard(on(1, 8, 0))
                                      .point(on(1, 8, 30), 11)
                                      .guard(on(1, 12, 0))
                                      .special(on(1, 12, 5), 32));
    run.audit.TurDenetle(TourAuditVariant::Audited, on(1, 7, 50), on(1, 12, 10));
    ASSERT_EQ(run.audit.BekciListesi().size(), 2u);
    EXPECT_EQ(readTexts(run.audit.BekciListesi()[1]),
              (Texts{"32 0 Vardelon ucu metale temas etmiş...|||00:05:00|R",
                     "2 11 Kapı A|- Kontrol Edilmemiş;|||U"}));
    EXPECT_EQ(run.audit.counters().TurSuresiEksik, 0);
    EXPECT_EQ(run.audit.counters().YabanciCisim, 1);
}

TEST(DevriyeIsle, ATourWithoutRealPointsTestsNothingAndListsItsEmptyRowsForMissedStarts) {
    TourSetup setup{{hm(8, 0), hm(12, 0)}};
    setup.sirali = QStringLiteral("T");
    // Rows with SICIL 0 are no real points. The patrol that started may therefore read 12 without
    // an outside, order or unchecked line, whereas the 12:00 start, which has no guard read, lists
    // both empty rows as unchecked.
    setup.points = {{0, 1, 0, 0, QString()}, {0, 2, 0, 0, QString()}};
    AuditRun run(makeTour(setup), ReadList().guard(on(1, 8, 0)).point(on(1, 8, 5), 12));
    run.audit.TurDenetle(TourAuditVariant::Audited, on(1, 7, 50), on(1, 12, 10));
    ASSERT_EQ(run.audit.BekciListesi().size(), 2u);
    EXPECT_EQ(readTexts(run.audit.BekciListesi()[0]), (Texts{"2 12 Depo B|||00:05:00|R"}));
    EXPECT_EQ(readTexts(run.audit.BekciListesi()[1]),
              (Texts{"2 0 |- Kontrol Edilmemiş;|||U", "2 0 |- Kontrol Edilmemiş;|||U"}));
    EXPECT_FALSE(run.audit.BekciListesi()[0].Hatali);
}

// A tour holding the same point twice is judged by its first row.
TEST(DevriyeIsle, ThePointsFirstRowSuppliesPositionAndLimits) {
    TourSetup setup{{hm(8, 0)}};
    setup.sirali = QStringLiteral("T");
    // By the second row the read would be out of order, with SIRA 2, and early, at one minute
    // against a lower limit of two. No unchecked row follows either: one read covers both rows.
    setup.points = {{11, 1, 0, 0, pointName(11)}, {11, 2, hm(0, 2), hm(0, 5), pointName(11)}};
    EXPECT_EQ(walk(setup, patrol().point(on(1, 8, 1), 11)).reads,
              (Texts{"2 11 Kapı A|||00:01:00|R"}));
}

TEST(DevriyeIsle, LongIntervalsShowTheirHoursPastADay) {
    TourSetup setup{{hm(8, 0)}};
    // Raised from the default hour so that no duration line joins the row. From 08:00 to 09:30:05
    // the next day is 25:30:05, and the read still belongs to the patrol although the audited
    // period ended at 08:10.
    setup.sureMax = hm(30, 0);
    EXPECT_EQ(walk(setup, patrol().point(on(2, 9, 30, 5), 11)).reads,
              (Texts{"2 11 Kapı A|||25:30:05|R"}));
}

TEST(DenetimSonucunuSil, FreesTheResultsUnderTheBusyCursor) {
    AuditRun run(makeTour({{hm(8, 0)}}), ReadList().guard(on(1, 8, 0)));
    run.audit.TurDenetle(TourAuditVariant::Audited, on(1, 7, 50), on(1, 8, 10));
    // Without results beforehand, the checks for empty lists below would prove nothing.
    ASSERT_FALSE(run.audit.BekciListesi().empty());
    RecordingPrompt prompt;
    run.audit.DenetimSonucunuSil(prompt);
    EXPECT_TRUE(run.audit.BekciListesi().empty());
    EXPECT_TRUE(run.audit.schedule().empty());
    EXPECT_EQ(prompt.busyCalls, 2);
    // The depth must be back at 0, or the cursor would stay busy after the results are gone.
    EXPECT_EQ(prompt.busyDepth, 0);
}

TEST(HataEkle, AppendsTheTextTheExtraAndALineEnd) {
    _Kayit record;
    // The extra text is joined on as it is, so the caller supplies the space before the time. The
    // second call appends to the first line instead of replacing it.
    TourAudit::HataEkle(record, 9, QStringLiteral(" 01:05:00"));
    TourAudit::HataEkle(record, 0, QString());
    EXPECT_EQ(record.Hatalar,
              QStringLiteral("- Devriye Geç Bitmiş 01:05:00\r\n- Kontrol Edilmemiş\r\n"));
    // Errors are chosen by their index in this table, so its order matters; these two texts are
    // checked directly because the audits in these tests expect neither.
    EXPECT_EQ(TourAudit::HataMetinleri()[1], QStringLiteral("- TUR Erken Başlamış"));
    EXPECT_EQ(TourAudit::HataMetinleri()[4], QStringLiteral("- TUR Geç Bitmiş"));
}

} // namespace
