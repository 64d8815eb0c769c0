// The schedule of slots and the period a tour report audits.
#include "AuditFixture.h"

#include "audit/TourAuditPeriod.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> scheduleTexts(const std::vector<_TurSaati>& schedule) {
    std::vector<std::string> texts;
    for (const _TurSaati& entry : schedule)
        texts.push_back(timeText(entry.Saat));
    return texts;
}

TEST(TurPlaniKur, LaysTheStartTimesOnTheDaysInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<AuditTime> starts;
        AuditTime from;
        AuditTime to;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"across midnight, two days",
         {hm(22, 0), hm(2, 0)},
         on(1, 21, 50),
         on(2, 2, 10),
         {"01 22:00:00", "02 02:00:00", "02 22:00:00", "03 02:00:00"}},
        {"not ascending: the earlier time goes to the next day",
         {hm(8, 0), hm(6, 0)},
         on(1, 7, 50),
         on(1, 6, 10),
         {"01 08:00:00", "02 06:00:00"}},
        {"equal times stay on the same day",
         {hm(8, 0), hm(8, 0)},
         on(1, 0, 0),
         on(1, 0, 0),
         {"01 08:00:00", "01 08:00:00"}},
        {"ascending over days",
         {hm(6, 0), hm(18, 0)},
         on(1, 5, 0),
         on(2, 19, 0),
         {"01 06:00:00", "01 18:00:00", "02 06:00:00", "02 18:00:00"}},
        {"no start times", {}, on(1, 0, 0), on(3, 0, 0), {}},
        {"end before start", {hm(8, 0)}, on(2, 0, 0), on(1, 0, 0), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scheduleTexts(TourAudit::TurPlaniKur(c.from, c.to, c.starts)), c.expected)
            << c.name;
}

// The guard reads are audited up to the last slot's deadline (its start plus the
// longest duration) or its late bound, whichever is later; the other reads are
// fetched a day further, for the patrols begun before.
TEST(TourAuditPeriod, RunsFromTheFirstStartMinusTheEarlyToleranceToTheLastPlusTheLate) {
    struct Case {
        const char* name;
        std::vector<AuditTime> starts;
        AuditTime lo, hi, sureMax;
        int firstDay, lastDay;
        std::string start, end, queryEnd, readsEnd;
    };
    // clang-format off
    const Case cases[] = {
        {"start times across midnight", {hm(22, 0), hm(2, 0)}, hm(0, 10), hm(0, 10), hm(1, 0), 1, 1,
         "01 21:50:00", "01 02:10:00", "02 03:00:00", "03 03:00:00"},
        {"one day, 08:00 to 20:00", {hm(8, 0), hm(12, 0), hm(20, 0)}, hm(0, 10), hm(0, 10), hm(1, 0),
         1, 1, "01 07:50:00", "01 20:10:00", "01 21:00:00", "02 21:00:00"},
        {"several days: only the last slot reaches further", {hm(8, 0), hm(20, 0)}, hm(0, 15),
         hm(0, 5), hm(1, 0), 1, 3, "01 07:45:00", "03 20:05:00", "03 21:00:00", "04 21:00:00"},
        {"start times out of order", {hm(8, 0), hm(7, 50)}, hm(0, 10), hm(0, 0), hm(1, 0), 1, 1,
         "01 07:50:00", "01 07:50:00", "02 08:50:00", "03 08:50:00"},
        // The bounds' times of day compare the other way round here, but the start
        // times do not cross midnight: no day of reads after the period is fetched.
        {"the early tolerance reaches into the day before", {hm(0, 0), hm(12, 0)}, hm(0, 10),
         hm(0, 10), hm(1, 0), 2, 2, "01 23:50:00", "02 12:10:00", "02 13:00:00", "03 13:00:00"},
        {"the deadline reaches into the day after", {hm(8, 0), hm(23, 55)}, hm(0, 10), hm(0, 10),
         hm(1, 0), 1, 1, "01 07:50:00", "02 00:05:00", "02 00:55:00", "03 00:55:00"},
        {"three start times crossing midnight", {hm(20, 0), hm(0, 0), hm(4, 0)}, hm(0, 5),
         hm(0, 15), hm(1, 0), 1, 2, "01 19:55:00", "02 04:15:00", "03 05:00:00", "04 05:00:00"},
        {"no longest duration: the late bound", {hm(8, 0)}, hm(0, 10), hm(0, 10), 0, 1, 1,
         "01 07:50:00", "01 08:10:00", "01 08:10:00", "02 08:10:00"},
        {"a late tolerance longer than the longest duration", {hm(8, 0)}, hm(0, 10), hm(2, 0),
         hm(1, 0), 1, 1, "01 07:50:00", "01 10:00:00", "01 10:00:00", "02 10:00:00"},
        {"last day before the first", {hm(8, 0)}, hm(0, 10), hm(0, 10), hm(1, 0), 2, 1,
         "02 07:50:00", "01 08:10:00", "01 08:10:00", "02 08:10:00"},
        {"no start times: the whole days", {}, hm(0, 10), hm(0, 10), hm(1, 0), 1, 2,
         "01 00:00:00", "02 23:59:59", "02 23:59:59", "03 23:59:59"},
    };
    // clang-format on
    for (const Case& c : cases) {
        TourSetup setup{c.starts, c.lo, c.hi, 0, c.sureMax};
        const TourAuditPeriod period = TourAuditPeriod::of(
            makeTour(setup), QDate(2025, 3, c.firstDay), QDate(2025, 3, c.lastDay));
        EXPECT_EQ(timeText(period.start), c.start) << c.name;
        EXPECT_EQ(timeText(period.end), c.end) << c.name;
        EXPECT_EQ(timeText(period.queryEnd), c.queryEnd) << c.name;
        EXPECT_EQ(timeText(period.readsEnd), c.readsEnd) << c.name;
    }
}

// A tolerance that reaches over midnight moves the period's bounds into the day
// before or after; the slots still belong to the chosen days only, or a whole
// day of slots nobody asked for would be reported as missed.
TEST(TurDenetle, SlotsBelongToTheChosenDaysWhenTheTolerancesCrossMidnight) {
    const TourPlan plan = makeTour({{hm(0, 0), hm(12, 0), hm(23, 55)}});
    const TourAuditPeriod period = TourAuditPeriod::of(plan, QDate(2025, 3, 2), QDate(2025, 3, 2));
    ASSERT_EQ(timeText(period.start), "01 23:50:00");
    ASSERT_EQ(timeText(period.end), "03 00:05:00");
    AuditRun run(plan, ReadList());
    run.audit.TurDenetle(TourAuditVariant::Audited, period.start, period.end);
    EXPECT_EQ(scheduleTexts(run.audit.schedule()),
              (std::vector<std::string>{"02 00:00:00", "02 12:00:00", "02 23:55:00"}));
    EXPECT_EQ(run.audit.counters().TuraCikilmamis, 3);
}

} // namespace
