// Which slot a guard read starts, and how the start is classed.
#include "AuditFixture.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

// Expected counters, filled by position in the test tables: {0, 0, 0, 1, 1} means one undefined
// patrol and one missed slot. Reordering the members would silently change what those tables
// assert.
struct Totals {
    qint32 normal, early, late, undefined, missed;
};

// The expectations are non-fatal, so one wrong counter does not hide the others. The case name is
// streamed because a failure is reported at a line in this helper and not at the calling test.
void expectTotals(const AuditCounters& counters, const Totals& expected, const char* name) {
    EXPECT_EQ(counters.NormalTur, expected.normal) << name;
    EXPECT_EQ(counters.ErkenTur, expected.early) << name;
    EXPECT_EQ(counters.GecTur, expected.late) << name;
    EXPECT_EQ(counters.TanimsizTur, expected.undefined) << name;
    EXPECT_EQ(counters.TuraCikilmamis, expected.missed) << name;
}

// One slot at 08:00, tolerances of ten minutes, the last slot one hour long.
TEST(TurDenetle, ClassesASingleGuardReadAtTheBoundsOfTheSlot) {
    struct Case {
        AuditTime read;
        Texts patrols;
        Totals totals;
    };
    // Both tolerance bounds are inclusive: 07:50:00 and 08:10:00 are normal, and one second
    // outside them is early or late. The slot's end, 08:00 plus one hour, is exclusive: 08:59:59
    // is still a late start, while at 09:00:00 the slot is missed and the read becomes an
    // undefined patrol listed after it. In the expected texts B marks a row with a guard read, a
    // dash in its place a missed slot, and H a row with an error.
    const Case cases[] = {
        {on(1, 7, 49, 59), {"Bekçi 1|Devriye Erken Başlamış|B|H|01 07:49:59"}, {0, 1, 0, 0, 0}},
        {on(1, 7, 50, 0), {"Bekçi 1||B|-|01 07:50:00"}, {1, 0, 0, 0, 0}},
        {on(1, 8, 10, 0), {"Bekçi 1||B|-|01 08:10:00"}, {1, 0, 0, 0, 0}},
        {on(1, 8, 10, 1), {"Bekçi 1|Devriye Geç Başlamış|B|H|01 08:10:01"}, {0, 0, 1, 0, 0}},
        {on(1, 8, 59, 59), {"Bekçi 1|Devriye Geç Başlamış|B|H|01 08:59:59"}, {0, 0, 1, 0, 0}},
        {on(1, 9, 0, 0),
         {"Devriyeye Çıkılmamış||-|H|01 08:00:00", "Bekçi 1|- Tanımsız Tur|B|H|01 09:00:00"},
         {0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const std::string name = timeText(c.read);
        AuditRun run(makeTour({{hm(8, 0)}}), ReadList().guard(c.read));
        // The period bounds match what TourAuditPeriod::of derives for this tour: 08:00 less the
        // early tolerance and 08:00 plus the late one.
        run.audit.TurDenetle(TourAuditVariant::Audited, on(1, 7, 50), on(1, 8, 10));
        EXPECT_EQ(patrolTexts(run.audit), c.patrols) << name;
        expectTotals(run.audit.counters(), c.totals, name.c_str());
    }
}

TEST(TurDenetle, TheNextSlotsDeadlineIsExclusive) {
    struct Case {
        TourAuditVariant variant;
        AuditTime read;
        Texts patrols;
    };
    // A slot followed by another ends where the next one's early tolerance begins, here 12:00 less
    // ten minutes, and not after the longest duration of one hour. So 11:49:59 is still a late
    // start of the 08:00 slot, while 11:50:00 misses that slot and starts the 12:00 one normally.
    // The variant also decides the wording for a slot that a guard read passed over: Devriyeye
    // Çıkılmamış in Audited, Tura Çıkılmamış in Errors.
    const Case cases[] = {
        {TourAuditVariant::Audited,
         on(1, 11, 50),
         {"Devriyeye Çıkılmamış||-|H|01 08:00:00", "Bekçi 1||B|-|01 11:50:00"}},
        {TourAuditVariant::Errors,
         on(1, 11, 50),
         {"Tura Çıkılmamış||-|H|01 08:00:00", "Bekçi 1||B|-|01 11:50:00"}},
        // Still the 08:00 slot, late; being the last guard read it stays late, and
        // the slots left over are missed in both variants.
        {TourAuditVariant::Audited,
         on(1, 11, 49, 59),
         {"Bekçi 1|Devriye Geç Başlamış|B|H|01 11:49:59", "Tura Çıkılmamış||-|H|01 12:00:00"}},
    };
    for (const Case& c : cases) {
        AuditRun run(makeTour({{hm(8, 0), hm(12, 0)}}), ReadList().guard(c.read));
        run.audit.TurDenetle(c.variant, on(1, 7, 50), on(1, 12, 10));
        EXPECT_EQ(patrolTexts(run.audit), c.patrols) << timeText(c.read);
    }
}

TEST(TurDenetle, WithoutALongestDurationTheLastSlotEndsAtItsStartTime) {
    TourSetup setup{{hm(8, 0)}};
    // With zero the last deadline falls on 08:00:00 itself. As deadlines are exclusive, 07:59:59
    // is a normal start but 08:00:00 is already an undefined patrol, although it lies between the
    // tolerance bounds 07:50 and 08:10.
    setup.sureMax = 0;
    for (const auto& [read, expected] :
         {std::pair{on(1, 7, 59, 59), Texts{"Bekçi 1||B|-|01 07:59:59"}},
          std::pair{on(1, 8, 0, 0), Texts{"Devriyeye Çıkılmamış||-|H|01 08:00:00",
                                          "Bekçi 1|- Tanımsız Tur|B|H|01 08:00:00"}}}) {
        AuditRun run(makeTour(setup), ReadList().guard(read));
        run.audit.TurDenetle(TourAuditVariant::Audited, on(1, 7, 50), on(1, 8, 10));
        EXPECT_EQ(patrolTexts(run.audit), expected) << timeText(read);
    }
}

// A late or early start followed by another guard read is taken as a patrol
// outside the plan, and the next read is tried against the same slot; a late
// start that is the last guard read stays late.
TEST(TurDenetle, ReclassesALateOrEarlyStartThatAnotherGuardReadFollows) {
    // The read at 07:40 is early for 08:00 and another guard read follows, so it becomes undefined
    // and the slot stays open for the read at 08:00. That one uses the slot up, which makes 08:20
    // early for 12:00 rather than late for 08:00; it is reclassed in turn. The read at 12:30 is
    // late for 12:00 and the last one, so it keeps its class, and 16:00 is left over as missed.
    AuditRun run(makeTour({{hm(8, 0), hm(12, 0), hm(16, 0)}}), ReadList()
                                                                   .guard(on(1, 7, 40), 1)
                                                                   .guard(on(1, 8, 0), 2)
                                                                   .guard(on(1, 8, 20), 3)
                                                                   .guard(on(1, 12, 30), 4));
    run.audit.TurDenetle(TourAuditVariant::Audited, on(1, 7, 50), on(1, 16, 10));
    EXPECT_EQ(patrolTexts(run.audit),
              (Texts{"Bekçi 1|- Tanımsız Tur|B|H|01 07:40:00", "Bekçi 2||B|-|01 08:00:00",
                     "Bekçi 3|- Tanımsız Tur|B|H|01 08:20:00",
                     "Bekçi 4|Devriye Geç Başlamış|B|H|01 12:30:00",
                     "Tura Çıkılmamış||-|H|01 16:00:00"}));
    // A reclassed start moves to the undefined counter: the two early reads give early 0 and
    // undefined 2.
    expectTotals(run.audit.counters(), {1, 0, 1, 2, 1}, "early, normal, early, late");
}

TEST(TurDenetle, GuardReadsAfterTheLastDeadlineBecomeUndefinedPatrolsWithTheirReads) {
    TourSetup setup{{hm(8, 0)}};
    setup.points = pointsABC();
    // The first patrol uses up the only slot and visits all three points. The reads at 09:30 and
    // 10:00 come after the deadline of 09:00, so they have no slot to start.
    AuditRun run(makeTour(setup), ReadList()
                                      .guard(on(1, 8, 0))
                                      .point(on(1, 8, 5), 11)
                                      .point(on(1, 8, 9), 12)
                                      .point(on(1, 8, 13), 13)
                                      .guard(on(1, 9, 30), 2)
                                      .point(on(1, 9, 35), 12)
                                      .guard(on(1, 10, 0), 3));
    run.audit.TurDenetle(TourAuditVariant::Audited, on(1, 7, 50), on(1, 8, 10));
    const auto& patrols = run.audit.BekciListesi();
    EXPECT_EQ(patrolTexts(run.audit),
              (Texts{"Bekçi 1||B|-|01 08:00:00", "Bekçi 2|- Tanımsız Tur|B|H|01 09:30:00",
                     "Bekçi 3|- Tanımsız Tur|B|H|01 10:00:00"}));
    // Visited points come first with the time since the previous read, here 09:30 to 09:35, and
    // the unvisited ones follow in the tour's order.
    EXPECT_EQ(readTexts(patrols[1]),
              (Texts{"2 12 Depo B|||00:05:00|R", "2 11 Kapı A|- Kontrol Edilmemiş;|||U",
                     "2 13 Çatı C|- Kontrol Edilmemiş;|||U"}));
    EXPECT_EQ(patrols[2].Kayitlar.size(), 3u);
    // Undefined patrols count towards the unchecked points too: none from the first patrol, two
    // from the second and three from the third.
    EXPECT_EQ(run.audit.counters().KontrolsuzNokta, 5);
}

// A late tolerance smaller than the early one reaches into the next day.
TEST(TurDenetle, ALateToleranceBelowTheEarlyOneIsTakenAsTheNextDay) {
    TourSetup setup{{hm(8, 0)}, hm(0, 30), hm(0, 10)};
    // Two hours move the slot's deadline to 10:00. With one hour it would be 09:00, and the read
    // at 09:30 would be past the slot before its late bound mattered.
    setup.sureMax = hm(2, 0);
    AuditRun run(makeTour(setup), ReadList().guard(on(1, 9, 30)));
    run.audit.TurDenetle(TourAuditVariant::Audited, on(1, 7, 30), on(1, 8, 10));
    EXPECT_EQ(patrolTexts(run.audit), (Texts{"Bekçi 1||B|-|01 09:30:00"}));
    EXPECT_EQ(run.audit.counters().NormalTur, 1);
}

TEST(TurDenetle, TourWithoutStartTimesMakesEveryGuardReadAnUndefinedPatrol) {
    AuditRun run(makeTour({}), ReadList().guard(on(1, 8, 0)).guard(on(1, 9, 0), 2));
    run.audit.TurDenetle(TourAuditVariant::Audited, on(1, 0, 0), on(1, 23, 59, 59));
    EXPECT_EQ(patrolTexts(run.audit), (Texts{"Bekçi 1|- Tanımsız Tur|B|H|01 08:00:00",
                                             "Bekçi 2|- Tanımsız Tur|B|H|01 09:00:00"}));
}

TEST(TurDenetle, WithoutGuardReadsEverySlotIsMissedWithAllItsPointsUnchecked) {
    TourSetup setup{{hm(8, 0), hm(12, 0)}};
    setup.points = pointsABC();
    // The point read lies inside the start window of 08:00, but without a guard read before it
    // there is no patrol to take it, so point 11 is still unchecked in both rows.
    AuditRun run(makeTour(setup), ReadList().point(on(1, 8, 0), 11));
    run.audit.TurDenetle(TourAuditVariant::Audited, on(1, 7, 50), on(1, 12, 10));
    EXPECT_EQ(patrolTexts(run.audit),
              (Texts{"Tura Çıkılmamış||-|H|01 08:00:00", "Tura Çıkılmamış||-|H|01 12:00:00"}));
    const Texts unchecked{"2 11 Kapı A|- Kontrol Edilmemiş;|||U",
                          "2 12 Depo B|- Kontrol Edilmemiş;|||U",
                          "2 13 Çatı C|- Kontrol Edilmemiş;|||U"};
    for (const _BekciKayit& patrol : run.audit.BekciListesi())
        EXPECT_EQ(readTexts(patrol), unchecked);
    // Two missed slots times three points.
    EXPECT_EQ(run.audit.counters().KontrolsuzNokta, 6);
    EXPECT_EQ(run.audit.counters().LNokta, 0);
}

TEST(TurDenetle, HataVarIsSetInTheErrorsVariantOnlyWhenAPatrolHasAnError) {
    struct Case {
        TourAuditVariant variant;
        AuditTime read;
        bool hataVar;
    };
    // The tour has no points, so the start alone decides about an error: 08:00 is normal and 08:30
    // late. The last case has the same late start as the second and differs just in the variant.
    const Case cases[] = {
        {TourAuditVariant::Errors, on(1, 8, 0), false},
        {TourAuditVariant::Errors, on(1, 8, 30), true},
        {TourAuditVariant::Audited, on(1, 8, 30), false},
    };
    for (const Case& c : cases) {
        AuditRun run(makeTour({{hm(8, 0)}}), ReadList().guard(c.read));
        run.audit.TurDenetle(c.variant, on(1, 7, 50), on(1, 8, 10));
        EXPECT_EQ(run.audit.HataVar(), c.hataVar) << timeText(c.read);
    }
}

// The reads come probe after probe; the second probe's guard reads meet the
// schedule where the first probe's left it, and no read of one probe is taken
// into a patrol, an interval or the visited points of the other.
TEST(TurDenetle, TwoProbesAreWalkedOneAfterTheOther) {
    TourSetup setup{{hm(8, 0), hm(12, 0)}};
    setup.points = pointsABC();
    // The second probe's first read, at 07:00, is older than all reads of the first, so the list
    // is ordered by probe and not by time overall. Point 13 directly follows the first probe's
    // last read; a walk that ran across the probe change would count it as visited by guard 1. It
    // also precedes guard 2's read, so it stays unchecked in that patrol as well.
    AuditRun run(makeTour(setup), ReadList()
                                      .guard(on(1, 8, 0), 1, 1)
                                      .point(on(1, 8, 5), 11, 1)
                                      .point(on(1, 7, 0), 13, 2)
                                      .guard(on(1, 12, 1), 2, 2)
                                      .point(on(1, 12, 4), 11, 2)
                                      .point(on(1, 12, 6), 12, 2));
    run.audit.TurDenetle(TourAuditVariant::Audited, on(1, 7, 50), on(1, 12, 10));
    const auto& patrols = run.audit.BekciListesi();
    // The starts are normal, hence the empty explanation; the H comes from the points left
    // unchecked.
    EXPECT_EQ(patrolTexts(run.audit),
              (Texts{"Bekçi 1||B|H|01 08:00:00", "Bekçi 2||B|H|01 12:01:00"}));
    EXPECT_EQ(readTexts(patrols[0]),
              (Texts{"2 11 Kapı A|||00:05:00|R", "2 12 Depo B|- Kontrol Edilmemiş;|||U",
                     "2 13 Çatı C|- Kontrol Edilmemiş;|||U"}));
    EXPECT_EQ(readTexts(patrols[1]), (Texts{"2 11 Kapı A|||00:03:00|R", "2 12 Depo B|||00:02:00|R",
                                            "2 13 Çatı C|- Kontrol Edilmemiş;|||U"}));
}

// With the guard view limited to some guards, a patrol is walked from its own
// guard read: another guard's reads are never attached to it.
TEST(TurDenetle, SelectedGuardsKeepTheirOwnReads) {
    TourSetup setup{{hm(8, 0)}};
    setup.points = pointsABC();
    const ReadList reads = ReadList()
                               .guard(on(1, 7, 55), 1)
                               .point(on(1, 7, 57), 11)
                               .guard(on(1, 8, 5), 2)
                               .point(on(1, 8, 7), 12)
                               .point(on(1, 8, 9), 13);
    struct Case {
        std::vector<qint32> selected;
        Texts patrol;
        Texts reads;
    };
    // Both reads lie within 07:50 to 08:10, so whichever guard is selected starts the slot
    // normally. For guard 1 the walk must still stop at guard 2's read, although the filter keeps
    // that read from starting a patrol; otherwise points 12 and 13 would count as visited by guard
    // 1.
    const Case cases[] = {
        {{2},
         {"Bekçi 2||B|H|01 08:05:00"},
         {"2 12 Depo B|||00:02:00|R", "2 13 Çatı C|||00:02:00|R",
          "2 11 Kapı A|- Kontrol Edilmemiş;|||U"}},
        {{1},
         {"Bekçi 1||B|H|01 07:55:00"},
         {"2 11 Kapı A|||00:02:00|R", "2 12 Depo B|- Kontrol Edilmemiş;|||U",
          "2 13 Çatı C|- Kontrol Edilmemiş;|||U"}},
    };
    for (const Case& c : cases) {
        AuditRun run(makeTour(setup), reads, GuardReadFilter{0, c.selected});
        run.audit.TurDenetle(TourAuditVariant::Audited, on(1, 7, 50), on(1, 8, 10));
        EXPECT_EQ(patrolTexts(run.audit), c.patrol) << c.selected.front();
        // Fatal on purpose: the comparison above does not stop the test, and front() on an empty
        // list is undefined behaviour.
        ASSERT_EQ(run.audit.BekciListesi().size(), 1u);
        EXPECT_EQ(readTexts(run.audit.BekciListesi().front()), c.reads) << c.selected.front();
    }
}

TEST(TurDenetle, AProbeFilterLeavesTheOtherProbesGuardReadsOut) {
    // Guard 1's read comes first and would take the slot if it were kept. Leaving it out lets
    // guard 2 start the slot at 08:01. The empty guard list in the filter does not exclude guard
    // 2.
    AuditRun run(makeTour({{hm(8, 0)}}),
                 ReadList().guard(on(1, 8, 0), 1, 1).guard(on(1, 8, 1), 2, 2),
                 GuardReadFilter{2, {}});
    run.audit.TurDenetle(TourAuditVariant::Audited, on(1, 7, 50), on(1, 8, 10));
    EXPECT_EQ(patrolTexts(run.audit), (Texts{"Bekçi 2||B|-|01 08:01:00"}));
}

} // namespace
