// The unchecked-point audit and the guard read's ACIKLAMA texts.
#include "AuditFixture.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

std::vector<std::string> reportTexts(const TourAudit& audit) {
    Texts texts;
    for (const _KontrolsuzRap& report : audit.KontrolsuzListesi()) {
        // A copy, because the report is const and replace() works in place. Each point name ends
        // with a line break, so each ends with a semicolon in the text.
        QString noktalar = report.Noktalar;
        noktalar.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
        // The name and the points go into one arg() call, which fills both places in a single
        // pass; a percent marker inside the name would not be replaced by the points.
        texts.push_back(
            QStringLiteral("%1 %2|%3|").arg(report.Sicil).arg(report.Isim, noktalar).toStdString() +
            timeText(report.Zaman));
    }
    return texts;
}

TourSetup slotAt8() {
    TourSetup setup{{hm(8, 0)}};
    setup.points = pointsABC();
    return setup;
}

// The start window of 08:00 with ten minutes each side; the next slot and the
// longest duration play no part.
TEST(KontrolsuzDenetle, MatchesGuardReadsOnTheStartWindowOnly) {
    struct Case {
        const char* name;
        ReadList reads;
        Texts expected;
    };
    // An early read leaves the slot open, and a guard read is listed just when it left points
    // unvisited. A missed slot is listed with number 0, its start time and all the points. The
    // late bound is inclusive: 08:10:00 closes the slot, 08:10:01 misses it. That later read
    // visited all three points, so the missed slot is the single row. Points read after an event
    // code do not count as visited, which leaves 12 and 13 open in the last case.
    const Case cases[] = {
        {"an early read that visited everything adds nothing and keeps the slot open",
         ReadList()
             .guard(on(1, 7, 40))
             .point(on(1, 7, 41), 11)
             .point(on(1, 7, 42), 12)
             .point(on(1, 7, 43), 13)
             .guard(on(1, 8, 5), 2)
             .point(on(1, 8, 6), 11),
         {"2 Bekçi 2|Depo B;Çatı C;|01 08:05:00"}},
        {"an early read with points left is listed, the slot stays open",
         ReadList().guard(on(1, 7, 40)).point(on(1, 7, 41), 12),
         {"1 Bekçi 1|Kapı A;Çatı C;|01 07:40:00",
          "0 Tura Çıkılmamış|Kapı A;Depo B;Çatı C;|01 08:00:00"}},
        {"a read at the late bound closes the slot",
         ReadList().guard(on(1, 8, 10)),
         {"1 Bekçi 1|Kapı A;Depo B;Çatı C;|01 08:10:00"}},
        {"a read after the late bound: the slot is missed, the read listed after it",
         ReadList()
             .guard(on(1, 8, 10, 1))
             .point(on(1, 8, 11), 11)
             .point(on(1, 8, 12), 12)
             .point(on(1, 8, 13), 13),
         {"0 Tura Çıkılmamış|Kapı A;Depo B;Çatı C;|01 08:00:00"}},
        {"no guard read", ReadList(), {"0 Tura Çıkılmamış|Kapı A;Depo B;Çatı C;|01 08:00:00"}},
        {"an event code ends the visited run",
         ReadList()
             .guard(on(1, 8, 0))
             .point(on(1, 8, 1), 11)
             .event(on(1, 8, 2), "Yangın")
             .point(on(1, 8, 3), 12)
             .point(on(1, 8, 4), 13),
         {"1 Bekçi 1|Depo B;Çatı C;|01 08:00:00"}},
    };
    for (const Case& c : cases) {
        AuditRun run(makeTour(slotAt8()), c.reads);
        run.audit.KontrolsuzDenetle(on(1, 7, 50), on(1, 8, 10));
        EXPECT_EQ(reportTexts(run.audit), c.expected) << c.name;
    }
}

TEST(KontrolsuzDenetle, ListsLeftoverSlotsAndGuardReadsAfterTheMatchedOnes) {
    TourSetup setup = slotAt8();
    setup.starts = {hm(8, 0), hm(12, 0), hm(16, 0)};
    // The read at 12:30 is past the late bound of 12:10, so the 12:00 slot is missed and the read
    // gets its own row after it. TurDenetle would class such a read as a late start, since it goes
    // by the slot's deadline. The read at 20:00 likewise follows the missed 16:00 slot.
    AuditRun run(makeTour(setup), ReadList()
                                      .guard(on(1, 8, 0))
                                      .point(on(1, 8, 1), 11)
                                      .guard(on(1, 12, 30), 2)
                                      .guard(on(1, 20, 0), 3)
                                      .point(on(1, 20, 1), 13));
    run.audit.KontrolsuzDenetle(on(1, 7, 50), on(1, 16, 10));
    EXPECT_EQ(reportTexts(run.audit), (Texts{"1 Bekçi 1|Depo B;Çatı C;|01 08:00:00",
                                             "0 Tura Çıkılmamış|Kapı A;Depo B;Çatı C;|01 12:00:00",
                                             "2 Bekçi 2|Kapı A;Depo B;Çatı C;|01 12:30:00",
                                             "0 Tura Çıkılmamış|Kapı A;Depo B;Çatı C;|01 16:00:00",
                                             "3 Bekçi 3|Kapı A;Depo B;|01 20:00:00"}));
}

TEST(ACIKLAMA, NamesAndNumbersThePointsTheGuardReadLeftUnvisited) {
    TourSetup setup = slotAt8();
    // A point numbered 0 at the front of the tour. It was never read, yet the ACIKLAMA texts below
    // must not name it.
    setup.points.insert(setup.points.begin(), TourPoint{0, 4, 0, 0, QStringLiteral("YOK")});
    AuditRun run(makeTour(setup), ReadList()
                                      .guard(on(1, 8, 0))
                                      .point(on(1, 8, 1), 12)
                                      .special(on(1, 8, 2), 32)
                                      .point(on(1, 8, 3), 11));
    // The special read ends the visited run as an event code does, so point 11, read after it, is
    // still listed as unvisited. The argument 0 is the position of the guard read in the list.
    EXPECT_EQ(run.audit.ACIKLAMA(0), QStringLiteral("Kapı A\r\nÇatı C\r\n"));
    EXPECT_EQ(run.audit.ACIKLAMA1(0), QStringLiteral("11\r\n13\r\n"));
    run.audit.TurDenetle(TourAuditVariant::Audited, on(1, 7, 50), on(1, 8, 10));
    // NoktaNolari leaves the point numbered 0 out, while the TurNokta lists keep it in its place
    // at the front.
    EXPECT_EQ(run.audit.NoktaNolari(), QStringList({"11", "12", "13"}));
    EXPECT_EQ(run.audit.TurNoktaNolari(), QStringList({"0", "11", "12", "13"}));
    EXPECT_EQ(run.audit.TurNoktaAdlari().front(), QStringLiteral("YOK"));
}

} // namespace
