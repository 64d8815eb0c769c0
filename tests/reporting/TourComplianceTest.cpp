// The compliance summary on a real database: two tours over the week of New
// Year 2026, whose reads lie in DE2025 and DE2026.
#include "reporting/TourCompliance.h"
#include "StorageFixture.h"
#include "reporting/ComplianceObserver.h"
#include "reporting/TDMRpTur1.h"
#include "storage/SqlScriptRunner.h"
#include "support/RecordingPrompt.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

const QDate FirstDay(2025, 12, 29);
const QDate LastDay(2026, 1, 4);

// One read: probe, day of the week (0 = 29.12.2025), "hh:mm", SICIL, TIP.
struct Read {
    int probe;
    int day;
    const char* time;
    int sicil;
    int tip;
};

// Tour 1 (08:00 and 14:00, points 11 then 12, 5 to 30 minutes) walked by Ayşe
// on probe 7, a day for each kind of start and end; tour 2 (20:00, point 13, up
// to an hour) walked by Mehmet on probe 8. Nobody walks on the last day.
const Read Reads[] = {
    // Two clean patrols.
    {7, 0, "08:00", 5, 1},
    {7, 0, "08:05", 11, 2},
    {7, 0, "08:15", 12, 2},
    {7, 0, "14:00", 5, 1},
    {7, 0, "14:05", 11, 2},
    {7, 0, "14:15", 12, 2},
    // A late start; nobody starts the 14:00 slot.
    {7, 1, "08:15", 5, 1},
    {7, 1, "08:16", 11, 2},
    {7, 1, "08:25", 12, 2},
    // Points out of order, then an early start of the 14:00 slot.
    {7, 2, "08:02", 5, 1},
    {7, 2, "08:07", 12, 2},
    {7, 2, "08:12", 11, 2},
    {7, 2, "13:45", 5, 1},
    {7, 2, "13:50", 11, 2},
    {7, 2, "14:00", 12, 2},
    // A metal contact; an early start followed by another guard read: a patrol
    // outside the plan, then a clean one.
    {7, 3, "08:01", 5, 1},
    {7, 3, "08:05", 11, 2},
    {7, 3, "08:10", 12, 2},
    {7, 3, "08:12", 0, 32},
    {7, 3, "13:30", 5, 1},
    {7, 3, "14:01", 5, 1},
    {7, 3, "14:05", 11, 2},
    {7, 3, "14:10", 12, 2},
    // Ended after 2 minutes, then after 45.
    {7, 4, "08:00", 5, 1},
    {7, 4, "08:01", 11, 2},
    {7, 4, "08:02", 12, 2},
    {7, 4, "14:00", 5, 1},
    {7, 4, "14:05", 11, 2},
    {7, 4, "14:45", 12, 2},
    // Depo left unchecked; a burst of undefined TOMs.
    {7, 5, "08:03", 5, 1},
    {7, 5, "08:10", 11, 2},
    {7, 5, "14:00", 5, 1},
    {7, 5, "14:05", 11, 2},
    {7, 5, "14:10", 12, 2},
    {7, 5, "14:12", 0, 64},
    // Tour 2: clean, missed, late, clean, Çatı unchecked, a patrol outside the
    // plan and a late one, missed.
    {8, 0, "20:01", 6, 1},
    {8, 0, "20:05", 13, 2},
    {8, 2, "20:20", 6, 1},
    {8, 2, "20:25", 13, 2},
    {8, 3, "19:55", 6, 1},
    {8, 3, "20:00", 13, 2},
    {8, 4, "20:00", 6, 1},
    {8, 5, "20:30", 6, 1},
    {8, 5, "20:40", 6, 1},
    {8, 5, "20:45", 13, 2},
};

class TourComplianceTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        setYear(2026);
        openDatabases();
        // The fixed clock's year has its table; the old year needs one too.
        SqlScriptRunner::run(data().ZCon(), TFrZData::DeScriptFor(QStringLiteral("DE2025")));
        exec({
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 5, 'Ayşe Işık')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 6, 'Mehmet Öz')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 11, 'Kapı')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 12, 'Depo')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 13, 'Çatı')",
            "INSERT INTO TUR (TURNO, AD, TBASMIN, TBASMAX, TSUREMIN, TSUREMAX, SIRALI) "
            "VALUES (1, 'Gündüz', '00:10', '00:10', '00:05', '00:30', 'T')",
            "INSERT INTO TUR1 VALUES (1, 1, 11, '00:00', '00:00')",
            "INSERT INTO TUR1 VALUES (1, 2, 12, '00:00', '00:00')",
            "INSERT INTO TUR2 (TURNO, SAAT) VALUES (1, '08:00')",
            "INSERT INTO TUR2 (TURNO, SAAT) VALUES (1, '14:00')",
            "INSERT INTO TUR (TURNO, AD, TBASMIN, TBASMAX, TSUREMAX, SIRALI) "
            "VALUES (2, 'Gece', '00:10', '00:10', '01:00', 'F')",
            "INSERT INTO TUR1 VALUES (2, 1, 13, NULL, NULL)",
            "INSERT INTO TUR2 (TURNO, SAAT) VALUES (2, '20:00')",
            // No start times: every guard read of a day is a patrol outside the plan.
            "INSERT INTO TUR (TURNO, AD, SIRALI) VALUES (3, 'Serbest', 'F')",
            "INSERT INTO TUR1 VALUES (3, 1, 11, NULL, NULL)",
        });
        int number = 0;
        for (const Read& read : Reads) {
            const QDate day = FirstDay.addDays(read.day);
            QSqlQuery query(data().ZCon());
            const QString sql =
                QStringLiteral("INSERT INTO DE%1 VALUES (%2, '%3 %4', %5, %6, %7, 0)")
                    .arg(day.year())
                    .arg(read.probe)
                    .arg(day.toString(QStringLiteral("dd.MM.yyyy")), QLatin1String(read.time))
                    .arg(++number)
                    .arg(read.sicil)
                    .arg(read.tip);
            ASSERT_TRUE(query.exec(sql))
                << sql.toStdString() << query.lastError().text().toStdString();
        }
        data().commitMain();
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
