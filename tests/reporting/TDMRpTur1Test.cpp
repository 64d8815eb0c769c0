// The tour report's data module on a real database: the plan it reads and the
// reads it loads for the audit.
#include "reporting/TDMRpTur1.h"
#include "StorageFixture.h"
#include "core/DayCount.h"
#include "core/TurkishFormat.h"
#include "support/RecordingPrompt.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr AuditTime minutes(int count) {
    return count * AuditMinute;
}

AuditTime at(int month, int day, int hour, int minute, int second = 0, int msec = 0) {
    return AuditTimeFromDayCount(
        DayCountFromDate(QDate(2014, month, day), QTime(hour, minute, second, msec)));
}

// A database of 2014 with a few definitions; DE2014 is the current year's table.
class TDMRpTur1Test : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        openDatabases();
        exec({
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 5, 'Ayşe Işık')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 6, 'Mehmet Öz')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 11, 'Kapı')",
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 12, 'Depo')",
            // A guard numbered like point 40: not the point's name.
            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 40, 'Bekçi')",
        });
    }
};

// Tour 3 lists point 12 twice, a row without a point and a point without a
// definition; its start times were entered 14:00 first, then 08:00.
TEST_F(TDMRpTur1Test, OpenTourReadsThePlanInNoktaAndSiraOrder) {
    exec({
        "INSERT INTO TUR (TURNO, AD, TBASMIN, TBASMAX, TSUREMIN, TSUREMAX, SIRALI) "
        "VALUES (3, 'Depo Turu', '00:05', '00:15', '00:20', NULL, 'T')",
        "INSERT INTO TUR1 VALUES (3, 1, 12, '00:00', '00:00')",
        "INSERT INTO TUR1 VALUES (3, 2, 11, '00:02', '00:05')",
        "INSERT INTO TUR1 VALUES (3, 3, 12, NULL, NULL)",
        "INSERT INTO TUR1 VALUES (3, 4, NULL, NULL, NULL)",
        "INSERT INTO TUR1 VALUES (3, 5, 40, NULL, NULL)",
        "INSERT INTO TUR1 VALUES (4, 1, 11, NULL, NULL)",
        "INSERT INTO TUR2 (TURNO, SAAT) VALUES (3, '14:00')",
        "INSERT INTO TUR2 (TURNO, SAAT) VALUES (4, '10:00')",
        "INSERT INTO TUR2 (TURNO, SAAT) VALUES (3, '08:00')",
    });
    TDMRpTur1 module(data());
    ASSERT_TRUE(module.openTour(3));
    const TourPlan& plan = module.plan();
    EXPECT_EQ(plan.TURNO, 3);
    EXPECT_EQ(plan.AD, QStringLiteral("Depo Turu"));
    EXPECT_EQ(plan.TBASMIN, minutes(5));
    EXPECT_EQ(plan.TBASMAX, minutes(15));
    EXPECT_EQ(plan.TSUREMIN, minutes(20));
    EXPECT_EQ(plan.TSUREMAX, 0);
    EXPECT_EQ(plan.SIRALI, QStringLiteral("T"));
    EXPECT_TRUE(plan.isOrdered());
    EXPECT_EQ(plan.startTimes, (std::vector<AuditTime>{14 * AuditHour, 8 * AuditHour}));

    struct Expected {
        qint32 NOKTA;
        qint32 SIRA;
        AuditTime SURE1;
        AuditTime SURE2;
        const char* name;
    };
    const Expected expected[] = {
        {0, 4, 0, 0, ""},      {11, 2, minutes(2), minutes(5), "Kapı"},
        {12, 1, 0, 0, "Depo"}, {12, 3, 0, 0, "Depo"},
        {40, 5, 0, 0, ""},
    };
    ASSERT_EQ(plan.points.size(), std::size(expected));
    for (std::size_t i = 0; i < plan.points.size(); ++i) {
        SCOPED_TRACE(i);
        const TourPoint& point = plan.points[i];
        EXPECT_EQ(point.NOKTA, expected[i].NOKTA);
        EXPECT_EQ(point.SIRA, expected[i].SIRA);
        EXPECT_EQ(point.SURE1, expected[i].SURE1);
        EXPECT_EQ(point.SURE2, expected[i].SURE2);
        EXPECT_EQ(point.name, QString::fromUtf8(expected[i].name));
    }
}

TEST_F(TDMRpTur1Test, MissingTourLeavesAnEmptyPlan) {
    exec({"INSERT INTO TUR (TURNO, AD, SIRALI) VALUES (1, 'Tur 1', 'F')",
          "INSERT INTO TUR1 VALUES (1, 1, 11, NULL, NULL)",
          "INSERT INTO TUR2 (TURNO, SAAT) VALUES (1, '08:00')"});
    TDMRpTur1 module(data());
    ASSERT_TRUE(module.openTour(1));
    EXPECT_FALSE(module.plan().isOrdered());
    EXPECT_EQ(module.plan().TBASMIN, 0); // a NULL TIME is no time
    for (const qint32 missing : {2, 0, 40000}) {
        EXPECT_FALSE(module.openTour(missing)) << missing;
        EXPECT_EQ(module.plan().TURNO, 0);
        EXPECT_TRUE(module.plan().points.empty());
        EXPECT_TRUE(module.plan().startTimes.empty());
    }
}

// Reads of 15 June 2014 on probes 7 and 9.
class TDMRpTur1ReadsTest : public TDMRpTur1Test {
protected:
    void SetUp() override {
        TDMRpTur1Test::SetUp();
        exec({
            "INSERT INTO TUR (TURNO, AD, TBASMIN, TBASMAX, TSUREMAX, SIRALI) "
            "VALUES (1, 'Gündüz', '00:10', '00:10', '01:00', 'F')",
            "INSERT INTO TUR2 (TURNO, SAAT) VALUES (1, '08:00')",
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 07:55:00.123', 1, 5, 1, 0)",
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 08:01:00', 2, 11, 2, 0)",
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 08:02:00', 3, 6, 1, 0)",
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 08:03:00', 4, 5, 1, 0)",
            "INSERT INTO DE2014 VALUES (7, '15.06.2014 08:04:00', 5, 99, 2, 0)",
            "INSERT INTO DE2014 VALUES (9, '15.06.2014 08:05:00', 6, 5, 1, 0)",
            // After the late bound (08:10) but in the patrol begun at 08:05.
            "INSERT INTO DE2014 VALUES (9, '15.06.2014 08:10:01', 7, 11, 2, 0)",
            // After the last slot's deadline (09:00): a guard read of the next
            // period, which ends the patrol, and a read after it.
            "INSERT INTO DE2014 VALUES (9, '15.06.2014 09:00:01', 8, 5, 1, 0)",
            "INSERT INTO DE2014 VALUES (9, '15.06.2014 09:05:00', 9, 11, 2, 0)",
            // A day after that deadline: not read.
            "INSERT INTO DE2014 VALUES (9, '16.06.2014 09:00:01', 10, 11, 2, 0)",
        });
        module_ = std::make_unique<TDMRpTur1>(data());
        ASSERT_TRUE(module_->openTour(1));
    }
    void TearDown() override {
        module_.reset();
        TDMRpTur1Test::TearDown();
    }

    std::unique_ptr<TDMRpTur1> module_;
    TDMRpTur1& module() { return *module_; }
    RecordingPrompt prompt;
};

TEST_F(TDMRpTur1ReadsTest, ReadsOfThePeriodShareTheirNamesAndKeepTheirMilliseconds) {
    const TourAuditPeriod period = module().period(QDate(2014, 6, 15), QDate(2014, 6, 15));
    ASSERT_TRUE(module().openReads(period, GuardReadFilter{0, {5}}, prompt));
    const std::vector<AuditRead>& reads = module().views().reads();
    ASSERT_EQ(reads.size(), 9u);
    EXPECT_EQ(reads[0].ZAMAN, at(6, 15, 7, 55, 0, 123));
    EXPECT_EQ(reads[0].AD, QStringLiteral("Ayşe Işık"));
    EXPECT_EQ(reads[1].AD, QStringLiteral("Kapı"));
    EXPECT_TRUE(reads[4].AD.isEmpty()); // point 99 has no definition
    // Every read of a definition holds the same copy of its name.
    EXPECT_EQ(reads[3].AD.constData(), reads[0].AD.constData());
    EXPECT_EQ(reads[5].AD.constData(), reads[0].AD.constData());
    EXPECT_EQ(reads[5].KALEMNO, 9);
    EXPECT_EQ(reads[8].ZAMAN, at(6, 15, 9, 5));
    // Guard 6's read is not one of the selected guards', and the guard read
    // after the last slot's deadline belongs to the next period.
    EXPECT_EQ(module().views().guardReads(), (std::vector<std::size_t>{0, 3, 5}));
    EXPECT_TRUE(prompt.shown.isEmpty());
}

TEST_F(TDMRpTur1ReadsTest, OneProbesReadsOnly) {
    const TourAuditPeriod period = module().period(QDate(2014, 6, 15), QDate(2014, 6, 15));
    ASSERT_TRUE(module().openReads(period, GuardReadFilter{9, {}}, prompt));
    ASSERT_EQ(module().views().reads().size(), 4u);
    EXPECT_EQ(module().views().reads()[0].KAYITNO, 6);
    module().TurDenetle(TourAuditVariant::Audited, period);
    ASSERT_EQ(module().audit().BekciListesi().size(), 1u);
    const _BekciKayit& patrol = module().audit().BekciListesi()[0];
    EXPECT_EQ(patrol.Zaman, at(6, 15, 8, 5));
    ASSERT_EQ(patrol.Kayitlar.size(), 1u);
    EXPECT_EQ(patrol.Kayitlar[0].Zaman, at(6, 15, 8, 10, 1));
    EXPECT_EQ(module().audit().counters().NormalTur, 1);
}

// A patrol as one line: its start, its note, and each row as the point's name
// with "!" for a row that carries an error or was never read.
std::string patrolLine(const _BekciKayit& patrol) {
    std::string line =
        TurkishFormat::format(QStringLiteral("dd hh:nn"), AuditTimeToDayCount(patrol.Zaman))
            .toStdString() +
        " " + (patrol.Basladi ? patrol.Aciklama : patrol.Isim).toStdString() + ":";
    for (const _Kayit& row : patrol.Kayitlar)
        line += " " + row.Nokta.toStdString() + (row.Hatalar.isEmpty() ? "" : "!");
    return line;
}

// Tour 2 has one start at 08:00 like tour 1, ten minutes either way and an hour
// at most, and the points Kapı and Depo. The last slot of a period may be
// started until its deadline, 09:00, and its patrol goes on until the probe's
// next guard read: the reads after the late bound (08:10) belong to it.
TEST_F(TDMRpTur1ReadsTest, TheLastSlotIsAuditedUntilItsDeadlineAndItsPatrolToTheEnd) {
    exec({
        "INSERT INTO TUR (TURNO, AD, TBASMIN, TBASMAX, TSUREMAX, SIRALI) "
        "VALUES (2, 'Noktalı', '00:10', '00:10', '01:00', 'F')",
        "INSERT INTO TUR1 VALUES (2, 1, 11, NULL, NULL)",
        "INSERT INTO TUR1 VALUES (2, 2, 12, NULL, NULL)",
        "INSERT INTO TUR2 (TURNO, SAAT) VALUES (2, '08:00')",
        // Probe 21: on time, the points after the late bound.
        "INSERT INTO DE2014 VALUES (21, '15.06.2014 08:05:00', 1, 5, 1, 0)",
        "INSERT INTO DE2014 VALUES (21, '15.06.2014 08:20:00', 2, 11, 2, 0)",
        "INSERT INTO DE2014 VALUES (21, '15.06.2014 08:30:00', 3, 12, 2, 0)",
        // Probe 22: a late start before the deadline.
        "INSERT INTO DE2014 VALUES (22, '15.06.2014 08:40:00', 1, 5, 1, 0)",
        "INSERT INTO DE2014 VALUES (22, '15.06.2014 08:45:00', 2, 11, 2, 0)",
        // Probe 23: Depo after the deadline still belongs to the patrol; the guard
        // read after the deadline is the next period's and ends the patrol.
        "INSERT INTO DE2014 VALUES (23, '15.06.2014 08:05:00', 1, 5, 1, 0)",
        "INSERT INTO DE2014 VALUES (23, '15.06.2014 08:50:00', 2, 11, 2, 0)",
        "INSERT INTO DE2014 VALUES (23, '15.06.2014 09:30:00', 3, 12, 2, 0)",
        "INSERT INTO DE2014 VALUES (23, '15.06.2014 09:40:00', 4, 6, 1, 0)",
        "INSERT INTO DE2014 VALUES (23, '15.06.2014 09:45:00', 5, 12, 2, 0)",
        // Probe 24: two days, both walked the same way; only the last is cut
        // short when its reads end at the late bound.
        "INSERT INTO DE2014 VALUES (24, '15.06.2014 08:05:00', 1, 5, 1, 0)",
        "INSERT INTO DE2014 VALUES (24, '15.06.2014 08:20:00', 2, 11, 2, 0)",
        "INSERT INTO DE2014 VALUES (24, '15.06.2014 08:30:00', 3, 12, 2, 0)",
        "INSERT INTO DE2014 VALUES (24, '16.06.2014 08:05:00', 4, 5, 1, 0)",
        "INSERT INTO DE2014 VALUES (24, '16.06.2014 08:20:00', 5, 11, 2, 0)",
        "INSERT INTO DE2014 VALUES (24, '16.06.2014 08:30:00', 6, 12, 2, 0)",
        // Probe 25: the only read of Depo comes a day after the deadline.
        "INSERT INTO DE2014 VALUES (25, '15.06.2014 08:05:00', 1, 5, 1, 0)",
        "INSERT INTO DE2014 VALUES (25, '15.06.2014 08:20:00', 2, 11, 2, 0)",
        "INSERT INTO DE2014 VALUES (25, '16.06.2014 09:00:01', 3, 12, 2, 0)",
    });
    const struct {
        qint32 probe;
        int lastDay;
        std::vector<std::string> patrols;
    } cases[] = {
        {21, 15, {"15 08:05 : Kapı Depo"}},
        {22, 15, {"15 08:40 Devriye Geç Başlamış: Kapı Depo!"}},
        {23, 15, {"15 08:05 : Kapı Depo"}},
        {24, 16, {"15 08:05 : Kapı Depo", "16 08:05 : Kapı Depo"}},
        {25, 15, {"15 08:05 : Kapı Depo!"}},
    };
    ASSERT_TRUE(module().openTour(2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe);
        const TourAuditPeriod period =
            module().period(QDate(2014, 6, 15), QDate(2014, 6, c.lastDay));
        EXPECT_EQ(period.queryEnd, at(6, c.lastDay, 9, 0));
        EXPECT_EQ(period.readsEnd, at(6, c.lastDay + 1, 9, 0));
        ASSERT_TRUE(module().openReads(period, GuardReadFilter{c.probe, {}}, prompt));
        module().TurDenetle(TourAuditVariant::Audited, period);
        std::vector<std::string> patrols;
        for (const _BekciKayit& patrol : module().audit().BekciListesi())
            patrols.push_back(patrolLine(patrol));
        EXPECT_EQ(patrols, c.patrols);
        EXPECT_EQ(module().audit().counters().TuraCikilmamis, 0);
    }
}

TEST_F(TDMRpTur1ReadsTest, PeriodWithoutYearTableTellsTheOperatorAndReadsNothing) {
    const TourAuditPeriod period = module().period(QDate(2016, 6, 15), QDate(2016, 6, 16));
    EXPECT_FALSE(module().openReads(period, GuardReadFilter{}, prompt));
    EXPECT_TRUE(module().views().reads().empty());
    EXPECT_TRUE(module().recordQuery().isEmpty());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text,
              QStringLiteral("Girilen tarihlere ait devriye dosyası bulunamadı."));
    EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Dosya Arama"));
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
}

} // namespace
