// The compliance summary on a real database: two tours over the week of New
// Year 2026, whose reads lie in DE2025 and DE2026 (the week is told in
// ComplianceWeek).
#include "reporting/TourCompliance.h"
#include "StorageFixture.h"
#include "reporting/ComplianceObserver.h"
#include "reporting/TDMRpTur1.h"
#include "support/ComplianceWeek.h"
#include "support/RecordingPrompt.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

const QDate FirstDay = ComplianceWeek::firstDay();
const QDate LastDay = ComplianceWeek::lastDay();

class TourComplianceTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        setYear(2026);
        openDatabases();
        ComplianceWeek::seed(data());
    }

    ComplianceSummary run(const std::vector<qint32>& tours, const QDate& firstDay = FirstDay,
                          const QDate& lastDay = LastDay) {
        TourCompliance compliance(data());
        EXPECT_EQ(compliance.run(tours, firstDay, lastDay, GuardReadFilter(), prompt),
                  TourCompliance::Outcome::Done);
        return compliance.summary();
    }

    RecordingPrompt prompt;
};

auto fields(const ComplianceCounts& c) {
    return std::make_tuple(c.scheduled, c.normal, c.early, c.late, c.undefined, c.missed,
                           c.endedEarly, c.endedLate, c.checked, c.unchecked, c.metal, c.burst,
                           c.compliant);
}

// The figures of one tour's day as the tour-audited report of that day alone
// counts them.
ComplianceCounts auditedAlone(TFrZData& data, OperatorPrompt& prompt, qint32 turNo,
                              const QDate& day) {
    TDMRpTur1 module(data);
    EXPECT_TRUE(module.openTour(turNo));
    const TourAuditPeriod period = module.period(day, day);
    EXPECT_TRUE(module.openReads(period, GuardReadFilter(), prompt));
    module.TurDenetle(TourAuditVariant::Audited, period);
    return ComplianceCounts::of(module.audit(),
                                static_cast<qint32>(module.plan().startTimes.size()));
}

TEST_F(TourComplianceTest, EachDayCountsAsTheAuditOfThatDayAlone) {
    const ComplianceSummary summary = run({1, 2});
    ASSERT_EQ(summary.days.size(), 14u);
    for (std::size_t i = 0; i < summary.days.size(); ++i) {
        const ComplianceDay& day = summary.days[i];
        // Date order, the tours of a day in the order asked.
        EXPECT_EQ(day.date, FirstDay.addDays(static_cast<qint64>(i / 2)));
        EXPECT_EQ(day.turNo, static_cast<qint32>(i % 2 + 1));
        EXPECT_EQ(fields(day.counts), fields(auditedAlone(data(), prompt, day.turNo, day.date)))
            << day.date.toString().toStdString() << " tour " << day.turNo;
    }
}

// The totals of the week by hand: the days in 2026 are read from DE2026.
TEST_F(TourComplianceTest, TotalsOfTheWeekAcrossNewYear) {
    const ComplianceSummary summary = run({1, 2});
    ComplianceCounts expected;
    expected.scheduled = 21;
    expected.normal = 12;
    expected.early = 1;
    expected.late = 3;
    expected.undefined = 2;
    expected.missed = 5;
    expected.endedEarly = 1;
    expected.endedLate = 1;
    expected.checked = 25;
    expected.unchecked = 13;
    expected.metal = 1;
    expected.burst = 1;
    expected.compliant = 5;
    EXPECT_EQ(fields(summary.totals), fields(expected));
    EXPECT_DOUBLE_EQ(summary.totals.rate().value(), 5.0 / 21);
    EXPECT_DOUBLE_EQ(summary.totals.coverage().value(), 25.0 / 38);

    // The first day of the new year: tour 1 with a clean patrol of two.
    const ComplianceDay& newYear = summary.days[6];
    ASSERT_EQ(newYear.date, QDate(2026, 1, 1));
    EXPECT_EQ(newYear.counts.normal, 2);
    EXPECT_EQ(newYear.counts.undefined, 1);
    EXPECT_DOUBLE_EQ(newYear.counts.rate().value(), 0.5);
}

TEST_F(TourComplianceTest, CheckpointsAndGuardsAddUpOverTheWeek) {
    const ComplianceSummary summary = run({1, 2});
    const auto points = [&summary] {
        std::vector<std::tuple<qint32, QString, qint32, qint32>> list;
        for (const CheckpointCompliance& point : summary.checkpoints)
            list.emplace_back(point.sicil, point.name, point.unchecked, point.outOfOrder);
        return list;
    }();
    // Depo: the missed 14:00 slot, the patrol outside the plan, the patrol that
    // skipped it, the two missed slots of the last day. Kapı the same but the
    // skip; Çatı: two missed slots, a patrol without reads, one outside the plan.
    const std::vector<std::tuple<qint32, QString, qint32, qint32>> expectedPoints{
        {12, QStringLiteral("Depo"), 5, 1},
        {11, QStringLiteral("Kapı"), 4, 1},
        {13, QStringLiteral("Çatı"), 4, 0},
    };
    EXPECT_EQ(points, expectedPoints);

    std::vector<std::tuple<qint32, QString, qint32, qint32>> guards;
    for (const GuardCompliance& guard : summary.guards)
        guards.emplace_back(guard.sicil, guard.name, guard.patrols, guard.faulty);
    const std::vector<std::tuple<qint32, QString, qint32, qint32>> expectedGuards{
        {5, QStringLiteral("Ayşe Işık"), 12, 9},
        {6, QStringLiteral("Mehmet Öz"), 6, 4},
    };
    EXPECT_EQ(guards, expectedGuards);
}

// A tour without start times schedules nothing: no rate, whatever was walked;
// and a day without any read has no coverage either.
TEST_F(TourComplianceTest, DaysWithoutSlotsHaveNoRate) {
    const ComplianceSummary summary = run({3});
    ASSERT_EQ(summary.days.size(), 7u);
    const ComplianceCounts& walked = summary.days[0].counts;
    EXPECT_EQ(walked.scheduled, 0);
    EXPECT_GT(walked.undefined, 0);
    EXPECT_FALSE(walked.rate().has_value());
    EXPECT_TRUE(walked.coverage().has_value());
    const ComplianceCounts& empty = summary.days[6].counts;
    EXPECT_EQ(fields(empty), fields(ComplianceCounts()));
    EXPECT_FALSE(empty.rate().has_value());
    EXPECT_FALSE(empty.coverage().has_value());
    EXPECT_FALSE(summary.totals.rate().has_value());
}

TEST_F(TourComplianceTest, UnknownTourAuditsNothing) {
    TourCompliance compliance(data());
    EXPECT_EQ(compliance.run({1, 9}, FirstDay, LastDay, GuardReadFilter(), prompt),
              TourCompliance::Outcome::UnknownTour);
    EXPECT_EQ(compliance.unknownTour(), 9);
    EXPECT_TRUE(compliance.summary().days.empty());
}

// A day whose year has no table stops the run with the program's message.
TEST_F(TourComplianceTest, DayWithoutYearTableStops) {
    TourCompliance compliance(data());
    EXPECT_EQ(compliance.run({1}, QDate(2023, 6, 1), QDate(2023, 6, 1), GuardReadFilter(), prompt),
              TourCompliance::Outcome::NoYearTable);
    EXPECT_FALSE(prompt.shown.isEmpty());
}

// Stops after the number of days it was allowed, having told each of them.
class StopAfter : public ComplianceObserver {
public:
    explicit StopAfter(int days) : days_(days) {}
    void dayDone(const ComplianceDay& day, int done, int total) override {
        told.emplace_back(day.date, done, total);
    }
    bool cancelled() const override { return static_cast<int>(told.size()) >= days_; }

    std::vector<std::tuple<QDate, int, int>> told;

private:
    int days_;
};

TEST_F(TourComplianceTest, ObserverFollowsAndStopsTheRun) {
    TourCompliance compliance(data());
    StopAfter observer(3);
    EXPECT_EQ(compliance.run({2, 1}, FirstDay, LastDay, GuardReadFilter(), prompt, &observer),
              TourCompliance::Outcome::Cancelled);
    const std::vector<std::tuple<QDate, int, int>> expected{
        {FirstDay, 1, 14}, {FirstDay.addDays(1), 2, 14}, {FirstDay.addDays(2), 3, 14}};
    EXPECT_EQ(observer.told, expected);
}

// The probe filter is the audit's: with Mehmet's probe only, tour 1 sees no
// patrol and every slot is missed.
TEST_F(TourComplianceTest, ProbeFilterLimitsTheReads) {
    TourCompliance compliance(data());
    GuardReadFilter probe8;
    probe8.probeNo = 8;
    ASSERT_EQ(compliance.run({1}, FirstDay, LastDay, probe8, prompt),
              TourCompliance::Outcome::Done);
    EXPECT_EQ(compliance.summary().totals.missed, 14);
    EXPECT_EQ(compliance.summary().totals.checked, 0);
    EXPECT_TRUE(compliance.summary().guards.empty());
}

} // namespace
