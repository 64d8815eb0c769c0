// The guard, checkpoint and event reports prepared from seeded year tables: the
// rows they print, in order, with their colours and rules.
#include "StorageFixture.h"
#include "core/AppConfig.h"
#include "reporting/PreparationObserver.h"
#include "reporting/ReadReportPreparation.h"
#include "reporting/ReportDocument.h"
#include "support/RecordingPrompt.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Year tables of 2013 and 2014, guards 5 and 6 (7 has no definition), points 11
// and 12, event 21.
class ReadReportTest : public StorageTest {
protected:
    // The base fixture comes first because the year switches and inserts need its storage. 2014 is
    // opened last and so stays the current year. TIP tells the definitions apart: 1 for guards, 2
    // for points and 3 for events, the same codes that the read rows carry in their fifth value.
    void SetUp() override {
        StorageTest::SetUp();
        setYear(2013);
        openDatabases();
        setYear(2014);
        openDatabases();
        exec({"INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 5, 'Ayşe Işık')",
              "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 6, 'Mehmet Öz')",
              "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 11, 'Kapı')",
              "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 12, 'Depo')",
              "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (3, 21, 'Yangın')"});
        // AppConfig is shared by the whole test program, so both values are kept before they are
        // changed and put back in TearDown. The cleared user also matters to the guard test, which
        // expects exactly four header entries and none for an operator.
        savedFirma_ = AppConfig.Firma;
        savedKullanici_ = AppConfig.Kullanici;
        AppConfig.Firma = QStringLiteral("Güven AŞ");
        AppConfig.Kullanici.clear();
    }

    // Undoes SetUp in reverse: the settings are restored first and the storage goes last.
    void TearDown() override {
        AppConfig.Firma = savedFirma_;
        AppConfig.Kullanici = savedKullanici_;
        StorageTest::TearDown();
    }

    // Sets what every report needs and leaves the probe and the selection at their defaults, which
    // the tests then override. The probe text is printed as given: the guard test finds "Hepsi..."
    // in its header.
    static ReportChoices period(ReportKind kind, const QDateTime& start, const QDateTime& end) {
        ReportChoices choices;
        choices.kind = kind;
        choices.start = start;
        choices.end = end;
        choices.probeText = QStringLiteral("Hepsi...");
        return choices;
    }

    // The night from 31 December 2013 22:00 to 1 January 2014 02:00.
    static ReportChoices newYearNight(ReportKind kind) {
        // The two ends fall in different years, so a report for this period has to join reads from
        // DE2013 and DE2014.
        return period(kind, QDateTime(QDate(2013, 12, 31), QTime(22, 0)),
                      QDateTime(QDate(2014, 1, 1), QTime(2, 0)));
    }

    // 15 June 2014 from `from` to `to`.
    static ReportChoices june15(ReportKind kind, QTime from, QTime to) {
        return period(kind, QDateTime(QDate(2014, 6, 15), from), QDateTime(QDate(2014, 6, 15), to));
    }

    // Each call builds a new preparation, but all calls in one test share the prompt. Messages
    // therefore pile up in prompt.shown until a test clears them.
    std::optional<ReportResult> prepare(const ReportChoices& choices) {
        return ReadReportPreparation(data(), prompt).prepare(choices);
    }

    RecordingPrompt prompt;

private:
    QString savedFirma_;
    QString savedKullanici_;
};

// The band is missing here because expectRows demands "detail" for every row.
struct ExpectedRow {
    QStringList cells;
    QStringList colours;
    QString line;
};

// The size is asserted before the loop, so a short listing cannot be indexed past its end. As
// ASSERT leaves just this helper, the calling test carries on after a mismatch.
void expectRows(const ReportListing& listing, const std::vector<ExpectedRow>& expected) {
    ASSERT_EQ(listing.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const ListedRow& row = listing.rows[i];
        EXPECT_EQ(row.cells, expected[i].cells);
        EXPECT_EQ(row.colours, expected[i].colours);
        EXPECT_EQ(row.line, expected[i].line);
        EXPECT_EQ(row.band, QStringLiteral("detail"));
    }
}

QStringList black(int count) {
    return QStringList(count, QStringLiteral("black"));
}

// The column counts from 0 and must be below count: redAt(5, 4) colours the last of five cells,
// where the event name stands.
QStringList redAt(int count, int column) {
    QStringList colours = black(count);
    colours[column] = QStringLiteral("red");
    return colours;
}

// The column of the times: which reads a report printed, in order.
QStringList times(const ReportListing& listing, int column) {
    // Any column can be asked for, and the checkpoint test also uses it for guard names. A row
    // with too few cells adds an empty string instead of failing, so the result keeps one entry
    // per row.
    QStringList out;
    for (const ListedRow& row : listing.rows)
        out << row.cells.value(column);
    return out;
}

} // namespace

class ReadReportNightTest : public ReadReportTest {
protected:
    void SetUp() override {
        ReadReportTest::SetUp();
        // The values are probe, time, a number that rises with time on each probe, code, kind and
        // a final 0. Kind 32 with code 0 prints as the metal contact warning. The rows go in out
        // of order, so the order must come from the report. The reads at 21:59:00 and 02:00:01 lie
        // just outside the period and must not appear, while the one at exactly 22:00:00 must.
        exec({
            "INSERT INTO DE2014 VALUES (1, '01.01.2014 00:10:00', 6, 21, 3, 0)",
            "INSERT INTO DE2014 VALUES (1, '01.01.2014 01:00:00', 7, 6, 1, 0)",
            "INSERT INTO DE2014 VALUES (1, '01.01.2014 01:05:00', 8, 12, 2, 0)",
            "INSERT INTO DE2014 VALUES (1, '01.01.2014 02:00:01', 9, 11, 2, 0)",
            "INSERT INTO DE2013 VALUES (1, '31.12.2013 21:59:00', 1, 5, 1, 0)",
            "INSERT INTO DE2013 VALUES (1, '31.12.2013 23:59:30', 5, 0, 32, 0)",
            "INSERT INTO DE2013 VALUES (1, '31.12.2013 22:00:00', 2, 5, 1, 0)",
            "INSERT INTO DE2013 VALUES (1, '31.12.2013 22:30:00', 3, 11, 2, 0)",
            "INSERT INTO DE2013 VALUES (2, '31.12.2013 23:00:00', 1, 6, 1, 0)",
            "INSERT INTO DE2013 VALUES (2, '31.12.2013 23:10:00', 2, 12, 2, 0)",
            "INSERT INTO DE2014 VALUES (2, '01.01.2014 00:40:00', 3, 11, 2, 0)",
            "INSERT INTO DE2014 VALUES (1, '01.01.2014 01:30:00', 10, 11, 2, 0)",
        });
    }
};

TEST_F(ReadReportNightTest, GuardReportListsTheNightAcrossNewYearByProbeAndTime) {
    ReportChoices choices = newYearNight(ReportKind::Guard);
    const std::optional<ReportResult> report = prepare(choices);
    ASSERT_TRUE(report);
    const ReportListing& listing = report->listing;
    EXPECT_EQ(listing.title, QStringLiteral("Güvenlik Görevlisi Raporu"));
    EXPECT_EQ(listing.columns,
              (QStringList{"Güvenlik Görevlisi", "Kontrol Noktası", "Zaman", "Süre", "Olay"}));
    const std::vector<std::pair<QString, QString>> header = {{"Baslangic", "31.12.2013 22:00"},
                                                             {"Bitis", "01.01.2014 02:00"},
                                                             {"Vardelon", "Hepsi..."},
                                                             {"Firma", "Güven AŞ"}};
    // The whole list is compared, so an extra entry or a changed order fails as well as a wrong
    // value.
    EXPECT_EQ(listing.header, header);
    EXPECT_EQ(report->document->title(), listing.title);
    EXPECT_EQ(report->document->tag(), 767);
    EXPECT_EQ(listing.pages, 1);

    const QString above = QStringLiteral("above");
    // The fourth cell is the time since the previous read on the same probe, also across midnight:
    // 00:10:00 less 23:59:30 gives 00:10:30. A guard's own read opens a block and leaves it empty,
    // as at 01:00:00, although probe 1 was read at 00:10:00. The first row after a guard carries
    // the rule.
    expectRows(
        listing,
        {
            {{"Ayşe Işık", "", "31.12.2013 22:00:00", "", ""}, black(5), ""},
            {{"", "Kapı", "31.12.2013 22:30:00", "00:30:00", ""}, black(5), above},
            {{"", "Vardelon ucuna metal temas etmiş.", "31.12.2013 23:59:30", "01:29:30", ""},
             redAt(5, 1),
             ""},
            {{"", "", "01.01.2014 00:10:00", "00:10:30", "Yangın"}, redAt(5, 4), ""},
            {{"Mehmet Öz", "", "01.01.2014 01:00:00", "", ""}, black(5), ""},
            {{"", "Depo", "01.01.2014 01:05:00", "00:05:00", ""}, black(5), above},
            {{"", "Kapı", "01.01.2014 01:30:00", "00:25:00", ""}, black(5), ""},
            // Probe 2 starts: no interval from probe 1's last read.
            {{"Mehmet Öz", "", "31.12.2013 23:00:00", "", ""}, black(5), ""},
            {{"", "Depo", "31.12.2013 23:10:00", "00:10:00", ""}, black(5), above},
            {{"", "Kapı", "01.01.2014 00:40:00", "01:30:00", ""}, black(5), ""},
        });
}

TEST_F(ReadReportNightTest, GuardReportKeepsTheSelectedGuardsAndTheChosenProbe) {
    struct Case {
        const char* name;
        int probe;
        // Three states matter: no value keeps every guard, an empty list keeps none, and a filled
        // list keeps the guards named in it. Probe 0 stands for every probe.
        std::optional<QList<int>> selected;
        QStringList times;
    };
    // A read belongs to the guard last read before it on its probe. Guard 5 therefore takes the
    // warning at 23:59:30 and the event at 00:10:00 too, and his block ends where guard 6 is read
    // on probe 1 at 01:00:00.
    const Case cases[] = {
        {"guard 6 on every probe",
         0,
         QList<int>{6},
         {"01.01.2014 01:00:00", "01.01.2014 01:05:00", "01.01.2014 01:30:00",
          "31.12.2013 23:00:00", "31.12.2013 23:10:00", "01.01.2014 00:40:00"}},
        {"guard 5 only",
         0,
         QList<int>{5},
         {"31.12.2013 22:00:00", "31.12.2013 22:30:00", "31.12.2013 23:59:30",
          "01.01.2014 00:10:00"}},
        {"no guard selected", 0, QList<int>{}, {}},
        {"probe 2",
         2,
         std::nullopt,
         {"31.12.2013 23:00:00", "31.12.2013 23:10:00", "01.01.2014 00:40:00"}},
        {"probe 1 and guard 6",
         1,
         QList<int>{6},
         {"01.01.2014 01:00:00", "01.01.2014 01:05:00", "01.01.2014 01:30:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Choices are built anew for each case, so no probe or selection carries over from the one
        // before.
        ReportChoices choices = newYearNight(ReportKind::Guard);
        choices.probe = c.probe;
        choices.selected = c.selected;
        const std::optional<ReportResult> report = prepare(choices);
        // A selection that leaves no rows still gives a report, so the case without guards must
        // pass here and then compare two empty lists.
        ASSERT_TRUE(report);
        EXPECT_EQ(times(report->listing, 2), c.times);
    }
}

TEST_F(ReadReportNightTest, CheckpointReportGroupsEachPointWithItsGuardsInBothYears) {
    // Guard reads of the earlier year would slip in if only the last year's
    // select kept checkpoint reads.
    const std::optional<ReportResult> report = prepare(newYearNight(ReportKind::Checkpoint));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->listing.title, QStringLiteral("Kontrol Noktası Raporu"));
    EXPECT_EQ(report->listing.columns,
              (QStringList{"Kontrol Noktası", "Güvenlik Görevlisi", "Zaman", "Süre"}));
    const QString below = QStringLiteral("below");
    // Reads are grouped by point and run by time across both probes, so intervals here may span
    // probes: Kapı is read at 22:30:00 on probe 1 and at 00:40:00 on probe 2, which gives
    // 02:10:00. The first row of a group has the point's name, no interval and the rule. Events
    // and the metal warning are left out.
    expectRows(report->listing,
               {
                   {{"Kapı", "Ayşe Işık", "31.12.2013 22:30:00", ""}, black(4), below},
                   {{"", "Mehmet Öz", "01.01.2014 00:40:00", "02:10:00"}, black(4), ""},
                   {{"", "Mehmet Öz", "01.01.2014 01:30:00", "00:50:00"}, black(4), ""},
                   {{"Depo", "Mehmet Öz", "31.12.2013 23:10:00", ""}, black(4), below},
                   {{"", "Mehmet Öz", "01.01.2014 01:05:00", "01:55:00"}, black(4), ""},
               });

    ReportChoices depot = newYearNight(ReportKind::Checkpoint);
    // For this report the selection holds points, not guards: 12 is Depo, and its two reads come
    // from different probes and years.
    depot.selected = QList<int>{12};
    const std::optional<ReportResult> selected = prepare(depot);
    ASSERT_TRUE(selected);
    EXPECT_EQ(times(selected->listing, 2),
              (QStringList{"31.12.2013 23:10:00", "01.01.2014 01:05:00"}));
}

TEST_F(ReadReportTest, CheckpointGuardIsFoundOnTheSameProbeOnly) {
    // Probe 1's guard is read ten minutes before probe 2's checkpoint and must not be borrowed for
    // it. On probe 3 the guard read lies before the period, so the search for a guard has to reach
    // back past the chosen start.
    exec({
        "INSERT INTO DE2014 VALUES (1, '15.06.2014 09:00:00', 1, 5, 1, 0)",
        "INSERT INTO DE2014 VALUES (2, '15.06.2014 09:10:00', 1, 11, 2, 0)",
        "INSERT INTO DE2014 VALUES (3, '13.06.2014 08:00:00', 1, 7, 1, 0)",
        "INSERT INTO DE2014 VALUES (3, '15.06.2014 09:20:00', 2, 12, 2, 0)",
    });
    const std::optional<ReportResult> report =
        prepare(june15(ReportKind::Checkpoint, QTime(8, 0), QTime(10, 0)));
    ASSERT_TRUE(report);
    // Probe 2 has no guard read; probe 3's guard, two days back, has no definition.
    EXPECT_EQ(times(report->listing, 1), (QStringList{"", "Bulunamadı: 7"}));
}

TEST_F(ReadReportTest, EventReportPrintsCheckpointsFollowedByAnEventOnTheirProbe) {
    exec({
        // Probe 1: a checkpoint read, then an event; a checkpoint read with no event.
        "INSERT INTO DE2014 VALUES (1, '15.06.2014 08:00:00', 1, 5, 1, 0)",
        "INSERT INTO DE2014 VALUES (1, '15.06.2014 08:10:00', 2, 11, 2, 0)",
        "INSERT INTO DE2014 VALUES (1, '15.06.2014 08:12:00', 3, 21, 3, 0)",
        "INSERT INTO DE2014 VALUES (1, '15.06.2014 08:20:00', 4, 12, 2, 0)",
        // Probe 2: the checkpoint read before the period, the event inside it; its
        // previous row in the report is probe 1's later read.
        "INSERT INTO DE2014 VALUES (2, '15.06.2014 07:50:00', 1, 6, 1, 0)",
        "INSERT INTO DE2014 VALUES (2, '15.06.2014 07:55:00', 2, 12, 2, 0)",
        "INSERT INTO DE2014 VALUES (2, '15.06.2014 08:05:00', 3, 21, 3, 0)",
        // Probe 3's last read is a checkpoint; probe 4's first read an event; the
        // event on probe 5 follows a checkpoint read with no guard before it.
        "INSERT INTO DE2014 VALUES (3, '15.06.2014 08:30:00', 1, 11, 2, 0)",
        "INSERT INTO DE2014 VALUES (4, '15.06.2014 08:31:00', 1, 21, 3, 0)",
        "INSERT INTO DE2014 VALUES (5, '15.06.2014 08:40:00', 1, 11, 2, 0)",
        "INSERT INTO DE2014 VALUES (5, '15.06.2014 08:41:00', 2, 21, 3, 0)",
    });
    // The period begins at 08:00, which cuts probe 2's checkpoint read at 07:55 off from its event
    // at 08:05.
    ReportChoices choices = june15(ReportKind::Event, QTime(8, 0), QTime(9, 0));
    choices.selected = QList<int>{}; // ignored: events of every guard print
    const std::optional<ReportResult> report = prepare(choices);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->listing.title, QStringLiteral("Olay Raporu"));
    const QString below = QStringLiteral("below");
    // Rows go by probe and then by time, so probe 2's 08:05 follows probe 1's 08:12. An interval
    // appears where the event's own checkpoint row is printed: 08:12 less 08:10 gives 00:02:00.
    // The events at 08:05 and 08:31 have no such row and stay without one. The checkpoint reads at
    // 08:20 and 08:30 are dropped, as no event follows them on their probe.
    expectRows(report->listing,
               {
                   {{"Ayşe Işık", "Kapı", "15.06.2014 08:10:00", "", ""}, black(5), below},
                   {{"", "", "15.06.2014 08:12:00", "00:02:00", "Yangın"}, redAt(5, 4), ""},
                   {{"", "", "15.06.2014 08:05:00", "", "Yangın"}, redAt(5, 4), ""},
                   {{"", "", "15.06.2014 08:31:00", "", "Yangın"}, redAt(5, 4), ""},
                   {{"", "Kapı", "15.06.2014 08:40:00", "", ""}, black(5), below},
                   {{"", "", "15.06.2014 08:41:00", "00:01:00", "Yangın"}, redAt(5, 4), ""},
               });
}

TEST_F(ReadReportTest, EventReportWithoutEventsShowsTheMessage) {
    // There are reads in the period, a guard and a checkpoint, so the message must depend on the
    // missing event and not on an empty table.
    exec({"INSERT INTO DE2014 VALUES (1, '15.06.2014 08:00:00', 1, 5, 1, 0)",
          "INSERT INTO DE2014 VALUES (1, '15.06.2014 08:10:00', 2, 11, 2, 0)"});
    const std::optional<ReportResult> report =
        prepare(june15(ReportKind::Event, QTime(0, 0), QTime(23, 59)));
    ASSERT_TRUE(report);
    // The message takes the place of the detail rows as a single row with a band of its own, which
    // is why expectRows is not used here.
    ASSERT_EQ(report->listing.rows.size(), 1u);
    EXPECT_EQ(report->listing.rows[0].band, QStringLiteral("message"));
    EXPECT_EQ(report->listing.rows[0].cells,
              QStringList{"Bu Tarih Aralığında Herhangi Bir Olay Olmamıştır."});
    EXPECT_EQ(report->listing.pages, 1);
}

TEST_F(ReadReportTest, PeriodWithoutYearTableTellsTheOperatorAndPreparesNothing) {
    for (const ReportKind kind : {ReportKind::Guard, ReportKind::Checkpoint, ReportKind::Event}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The prompt outlives the loop's rounds, so without this the second kind would find two
        // messages where one is expected.
        prompt.shown.clear();
        // SetUp opens the years 2013 and 2014 alone, so March 2011 has no table to read.
        EXPECT_FALSE(prepare(period(kind, QDateTime(QDate(2011, 3, 1), QTime(0, 0)),
                                    QDateTime(QDate(2011, 3, 2), QTime(0, 0)))));
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text,
                  QStringLiteral("Girilen tarihlere ait devriye dosyası bulunamadı."));
    }
}

TEST_F(ReadReportNightTest, CancelledPreparationGivesNoReport) {
    class Cancelling : public PreparationObserver {
    public:
        void pagePrepared(int) override {}
        // Cancelling is requested from the very first question, so the test does not depend on how
        // many pages the report would have.
        bool cancelRequested() const override { return true; }
    } cancelling;
    for (const ReportKind kind : {ReportKind::Guard, ReportKind::Checkpoint, ReportKind::Event}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The night fixture has rows for all three kinds, so the missing result comes from the
        // observer and not from a lack of data.
        EXPECT_FALSE(
            ReadReportPreparation(data(), prompt).prepare(newYearNight(kind), &cancelling));
        // A missing year table also gives no report but tells the operator; a cancelled one must
        // end silently.
        EXPECT_TRUE(prompt.shown.isEmpty());
    }
}
