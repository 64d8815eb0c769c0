// `vardelon-cli compliance` on the night tour home, whose patrols cross New
// Year: the figures of each day are those `audit` counts for that day alone.
#include "NightTourHome.h"
#include "RefusedCommandLine.h"
#include "StorageFixture.h"
#include "storage/TFrZData.h"
#include "support/CliRunner.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPdfDocument>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Checks the compliance verb from its command line to its chart files. Refused command lines run
// in an empty home, while the other tests share one prepared home with two tours, which the suite
// sets up once and which they must leave unchanged. Arguments are built by the helper here and
// then go either to runCli for plain output or through json(), which adds --json and parses the
// answer. The figures are tested in two ways: day by day against what audit counts for the same
// day, and against fixed values for the night of 31.12.2025. Chart files go to temporary folders
// of their own, so they never mix with the shared home.
QStringList compliance(std::initializer_list<const char*> options) {
    return verbArguments("compliance", options);
}

// Bad command lines are refused before any database is touched: unknown options,
// missing values and a missing or doubled choice of tours with 2, dates that are
// no plain date or in the wrong order with 1.
TEST(ComplianceCommandArguments, BadInputIsRefusedBeforeTheDatabase) {
    // An empty home without a database: a command that got past its arguments could not answer
    // with the messages expected below.
    QTemporaryDir home;
    // Each case holds the options, the exit code and the message. In "1,x" only the bad part, x,
    // is named. Tour 0 is refused, whereas --probe takes 0 in the tests below. A date with a time
    // is refused here, although query accepts one.
    const RefusedCommandLine cases[] = {
        {{"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025", "--kalem", "7"},
         2,
         "Bilinmeyen seçenek: --kalem"},
        {{"--tour", "1", "--from", "31.12.2025", "--to"}, 2, "--to seçeneğinin değeri eksik."},
        {{"--tour", "1", "--to", "31.12.2025"}, 2, "--from ve --to gerekli"},
        {{"--from", "31.12.2025", "--to", "31.12.2025"},
         2,
         "Turlar için ya --tour N,N ya da --all-tours verilmelidir."},
        {{"--tour", "1", "--all-tours", "--from", "31.12.2025", "--to", "31.12.2025"},
         2,
         "Turlar için ya --tour N,N ya da --all-tours verilmelidir."},
        {{"--tour", "1,x", "--from", "31.12.2025", "--to", "31.12.2025"},
         2,
         "Geçersiz tur numarası: 'x'."},
        {{"--tour", "0", "--from", "31.12.2025", "--to", "31.12.2025"},
         2,
         "Geçersiz tur numarası: '0'."},
        {{"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025", "--probe", "-1"},
         2,
         "Geçersiz kalem numarası: '-1'."},
        {{"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025", "--format", "png"},
         2,
         "--format ile -o birlikte verilmeli."},
        {{"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025", "-o", "uyum.png"},
         2,
         "--format ile -o birlikte verilmeli."},
        {{"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025", "--format", "gif", "-o",
          "uyum"},
         2,
         "Bilinmeyen biçim; şunlardan biri verilmeli: png, svg, pdf."},
        {{"--tour", "1", "--from", "32.12.2025", "--to", "31.12.2025"},
         1,
         "Geçersiz tarih: '32.12.2025' (gg.aa.yyyy bekleniyor)."},
        {{"--tour", "1", "--from", "31.12.2025 22:00:00", "--to", "31.12.2025"},
         1,
         "Geçersiz tarih: '31.12.2025 22:00:00'"},
        {{"--tour", "1", "--from", "02.01.2026", "--to", "01.01.2026"},
         1,
         "Başlangıç tarihi bitiş tarihinden sonra olamaz."},
    };
    for (const RefusedCommandLine& c : cases)
        expectRefused("compliance", c, home.path());
    // Checked once after all cases, as they share the home.
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral("Veri"))).exists());
}

// The night tour of makeNightTourHome, and tour 2 without start times.
class ComplianceCommandTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The folder must exist before makeNightTourHome
    // fills it, and the main database must be there before the side connection opens it.
    static void SetUpTestSuite() {
        home = std::make_unique<QTemporaryDir>();
        makeNightTourHome(home->path());
        // A local object, so this connection is gone before the first test starts the program on
        // the same database.
        SideConnection side(home->path() + QStringLiteral("/Veri/") + MainDbName);
        // exec() is compared with an empty string, its answer when there is no error. Tour 2 gets
        // no start times, so nothing is ever scheduled for it, the case in which a day has no
        // rate.
        ASSERT_EQ(side.exec(QStringLiteral(
                      "INSERT INTO TUR (TURNO, AD, SIRALI) VALUES (2, 'Serbest', 'F')")),
                  QString());
    }
    // Removes the folder when the suite ends rather than when the static pointer is destroyed at
    // program exit.
    static void TearDownTestSuite() { home.reset(); }

    // Runs a verb with --json and returns its object; fails on a non-zero exit.
    static QJsonObject json(QStringList arguments) {
        // --json goes before the verb.
        arguments.prepend(QStringLiteral("--json"));
        const CliRun result = runCli(arguments, home->path());
        // EXPECT rather than ASSERT, since ASSERT needs a function that returns void. After a
        // failure the caller goes on with an empty object, which is why the tests assert the size
        // of an array before they index it.
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8());
        EXPECT_TRUE(document.isObject()) << result.out.toStdString();
        return document.object();
    }

    // Static because the tests share it although each has its own fixture object, and a pointer so
    // that the folder is made and removed with the suite.
    static std::unique_ptr<QTemporaryDir> home;
};

std::unique_ptr<QTemporaryDir> ComplianceCommandTest::home;

// A compliance day's keys and the audit counters they are.
const std::pair<const char*, const char*> CounterKeys[] = {
    {"normal", "NormalTur"},         {"early", "ErkenTur"},        {"late", "GecTur"},
    {"undefined", "TanimsizTur"},    {"missed", "TuraCikilmamis"}, {"endedEarly", "TurSuresiEksik"},
    {"endedLate", "TurSuresiFazla"}, {"checked", "LNokta"},        {"unchecked", "KontrolsuzNokta"},
    {"metal", "YabanciCisim"},       {"burst", "TanimsizTom"},
};

TEST_F(ComplianceCommandTest, EachDayHasTheCountersOfTheAuditOfThatDay) {
    // Probe 9 walks nothing in these days: no guard, no checkpoint to list.
    for (const char* probe : {"0", "7", "8", "9"}) {
        // Adds the probe to each failure message inside the loop.
        SCOPED_TRACE(probe);
        const QJsonArray days = json(compliance({"--tour", "1", "--from", "30.12.2025", "--to",
                                                 "02.01.2026", "--probe", probe}))
                                    .value(QStringLiteral("days"))
                                    .toArray();
        // Both end dates count, so 30.12 to 02.01 gives four days. Probe 9 gets its four as well:
        // a day without patrols is still listed.
        ASSERT_EQ(days.size(), 4);
        for (const QJsonValue& value : days) {
            const QJsonObject day = value.toObject();
            const QString date = day.value(QStringLiteral("date")).toString();
            EXPECT_EQ(day.value(QStringLiteral("tour")), QJsonValue(1));
            // Two for each day and each probe, since this figure comes from the tour's plan and
            // not from what a probe has read.
            EXPECT_EQ(day.value(QStringLiteral("scheduled")), QJsonValue(2));
            // The date goes back to audit just as compliance printed it, as both start and end.
            // Each probe thus takes one compliance run and four audit runs, twenty in all.
            const QJsonObject counters =
                json({QStringLiteral("audit"), QStringLiteral("--tour"), QStringLiteral("1"),
                      QStringLiteral("--from"), date, QStringLiteral("--to"), date,
                      QStringLiteral("--probe"), QString::fromUtf8(probe)})
                    .value(QStringLiteral("counters"))
                    .toObject();
            for (const auto& [key, counter] : CounterKeys)
                EXPECT_EQ(day.value(QLatin1String(key)), counters.value(QLatin1String(counter)))
                    << date.toStdString() << ' ' << key;
        }
    }
}

// New Year's Eve on every probe: two patrols in order of the slots would be
// needed; Ayşe's first one is too long and nobody walks the 02:00 slot cleanly,
// so nothing complies. The totals carry the same keys as a day.
TEST_F(ComplianceCommandTest, AllToursWithRatesAndTotals) {
    const QJsonObject result =
        json(compliance({"--all-tours", "--from", "31.12.2025", "--to", "31.12.2025"}));
    const QJsonArray days = result.value(QStringLiteral("days")).toArray();
    // One day and two tours give two entries, tour 1 before tour 2.
    ASSERT_EQ(days.size(), 2);
    const QJsonObject night = days[0].toObject();
    const QJsonObject free = days[1].toObject();
    EXPECT_EQ(night.value(QStringLiteral("tour")), QJsonValue(1));
    // None of the two scheduled patrols complies, so the rate is a real zero, unlike the null of
    // tour 2 below.
    EXPECT_EQ(night.value(QStringLiteral("rate")), QJsonValue(0.0));
    // Coverage is the share of checkpoints that were checked: 10 checked and 3 unchecked give 10 /
    // 13, about 0.769.
    EXPECT_DOUBLE_EQ(night.value(QStringLiteral("coverage")).toDouble(), 10.0 / 13);
    EXPECT_EQ(free.value(QStringLiteral("tour")), QJsonValue(2));
    EXPECT_EQ(free.value(QStringLiteral("scheduled")), QJsonValue(0));
    // With nothing scheduled there is nothing to divide by. The rate is null, so that it cannot be
    // taken for a day on which all patrols failed.
    EXPECT_TRUE(free.value(QStringLiteral("rate")).isNull());

    const QJsonObject totals = result.value(QStringLiteral("totals")).toObject();
    // keys() returns the names sorted, so this compares which keys there are and not the order in
    // which they were written.
    EXPECT_EQ(totals.keys(), night.keys());
    EXPECT_TRUE(totals.value(QStringLiteral("date")).isNull());
    // The 2 of tour 1 and the 0 of tour 2. The tour without a rate of its own leaves the total
    // rate at 0 of 2.
    EXPECT_EQ(totals.value(QStringLiteral("scheduled")), QJsonValue(2));
    EXPECT_EQ(totals.value(QStringLiteral("rate")), QJsonValue(0.0));
    for (const char* list : {"checkpoints", "guards"})
        EXPECT_FALSE(result.value(QLatin1String(list)).toArray().isEmpty()) << list;
}

// Ayşe's second patrol reads Depo and Kapı out of order and leaves Çatı
// unchecked; Mehmet's patrols are outside the plan, and his first leaves Depo
// and Çatı unchecked.
TEST_F(ComplianceCommandTest, CheckpointsAndGuardsOfOneNight) {
    const QJsonObject result =
        json(compliance({"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025"}));
    // Comparing arrays checks the order too: the most unchecked checkpoint comes first, here 2, 1,
    // 0. Together they make the 3 unchecked ones of the day. The order of the keys within an
    // object does not matter.
    const QJsonDocument expectedPoints = QJsonDocument::fromJson(R"([
        {"sicil": 13, "name": "Çatı", "unchecked": 2, "outOfOrder": 0},
        {"sicil": 12, "name": "Depo", "unchecked": 1, "outOfOrder": 1},
        {"sicil": 11, "name": "Kapı", "unchecked": 0, "outOfOrder": 1}])");
    EXPECT_EQ(result.value(QStringLiteral("checkpoints")).toArray(), expectedPoints.array());
    // All four patrols count as faulty: Ayşe's first for its length, her second for its order and
    // the missed Çatı, and both of Mehmet's for lying outside the plan.
    const QJsonDocument expectedGuards = QJsonDocument::fromJson(R"([
        {"sicil": 5, "name": "Ayşe Işık", "patrols": 2, "faulty": 2},
        {"sicil": 6, "name": "Mehmet Öz", "patrols": 2, "faulty": 2}])");
    EXPECT_EQ(result.value(QStringLiteral("guards")).toArray(), expectedGuards.array());
}

TEST_F(ComplianceCommandTest, WithoutJsonATablePerList) {
    const CliRun result = runCli(
        compliance({"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025"}), home->path());
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = result.out.split(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("Kontrol noktaları"))) << result.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Bekçiler"))) << result.out.toStdString();
    // Exactly one line may hold the date, so neither a heading nor the totals may repeat it.
    const QStringList day = lines.filter(QStringLiteral("31.12.2025"));
    ASSERT_EQ(day.size(), 1) << result.out.toStdString();
    // simplified() reduces the padding of the columns to single blanks. After the date come tour 1
    // and 2 scheduled, then the counters in the order of CounterKeys: 2 normal, 2 undefined, 1
    // ended late, 10 checked, 3 unchecked, 1 metal. The two rates close the row, 10 / 13 as %76,9
    // with a decimal comma.
    EXPECT_EQ(day[0].simplified(),
              QStringLiteral("31.12.2025 1 2 2 0 0 2 0 0 1 10 3 1 0 %0,0 %76,9"));
}

TEST_F(ComplianceCommandTest, FailuresEndWithTheirMessageAndExitCode1) {
    const struct {
        std::initializer_list<const char*> options;
        const char* message;
    } cases[] = {
        {{"--tour", "1,99", "--from", "31.12.2025", "--to", "31.12.2025"},
         "99 numaralı tur bulunamadı."},
        {{"--tour", "1", "--from", "01.06.2030", "--to", "02.06.2030"},
         "Dosya Arama: Girilen tarihlere ait devriye dosyası bulunamadı."},
    };
    // In the first case tour 1 exists and only 99 does not, yet the whole run fails and prints no
    // figures for tour 1. In the second the tour exists but has no patrols on those dates.
    for (const auto& c : cases) {
        const CliRun result = runCli(compliance(c.options), home->path());
        EXPECT_EQ(result.exitCode, 1) << c.message;
        // Compared as a whole after trimming, so nothing else may stand in the error output.
        EXPECT_EQ(result.err.trimmed(), QString::fromUtf8(c.message));
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
}

// The chart of the window, drawn without one: each format read back by what
// users open it with, under the name chosen with the format's extension.
TEST_F(ComplianceCommandTest, FormatDrawsTheChartIntoTheFile) {
    const struct {
        const char* format;
        const char* file;
        std::function<void(const QString&)> check;
    } cases[] = {
        {"png", "uyum.png", [](const QString& path) { EXPECT_FALSE(QImage(path).isNull()); }},
        {"svg", "uyum.svg",
         [](const QString& path) {
             QSvgRenderer svg(path);
             EXPECT_TRUE(svg.isValid());
         }},
        {"pdf", "uyum.pdf",
         [](const QString& path) {
             QPdfDocument pdf;
             ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
             // The title and the day label are looked for in the text of the first page, so they
             // must be stored as text and not just as drawn shapes.
             const QString text = pdf.getAllText(0).text();
             EXPECT_TRUE(text.contains(QStringLiteral("Tur Uyum Özeti 30.12.2025 - 02.01.2026")))
                 << text.toStdString();
             EXPECT_TRUE(text.contains(QStringLiteral("31.12"))) << text.toStdString();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        QTemporaryDir folder;
        const QString written = folder.filePath(QString::fromUtf8(c.file));
        // Held in a variable because compliance() takes plain char pointers, and the bytes must
        // outlive the call. The extension .dat fits none of the formats, so each run has to
        // replace it.
        const QByteArray chosen = folder.filePath(QStringLiteral("uyum.dat")).toUtf8();
        const CliRun result =
            runCli(compliance({"--tour", "1", "--from", "30.12.2025", "--to", "02.01.2026",
                               "--format", c.format, "-o", chosen.constData()}),
                   home->path());
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // This line is the whole output: a run that draws a chart prints no tables.
        EXPECT_EQ(result.out, QStringLiteral("Yazılan dosya: ") + written + u'\n');
        // The only file in the folder, so nothing is left under the chosen name uyum.dat.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{c.file});
        c.check(written);
    }

    // With --json the object names the file besides the figures.
    QTemporaryDir folder;
    // A name without an extension this time, to which .svg is added.
    const QByteArray chosen = folder.filePath(QStringLiteral("uyum")).toUtf8();
    const QJsonObject object =
        json(compliance({"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025", "--format",
                         "svg", "-o", chosen.constData()}));
    EXPECT_EQ(object.value(QStringLiteral("files")).toArray(),
              QJsonArray{folder.filePath(QStringLiteral("uyum.svg"))});
    // The figures are still there: one day for one tour.
    EXPECT_EQ(object.value(QStringLiteral("days")).toArray().size(), 1);
}

TEST_F(ComplianceCommandTest, AnUnwritableChartFileFailsWithItsMessage) {
    QTemporaryDir folder;
    // The folder yok does not exist and is not made by the program, so the file cannot be opened.
    // The name already ends in .png, so the message shows it unchanged.
    const QByteArray chosen = folder.filePath(QStringLiteral("yok/uyum.png")).toUtf8();
    const CliRun result =
        runCli(compliance({"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025", "--format",
                           "png", "-o", chosen.constData()}),
               home->path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(
        result.err.startsWith(QStringLiteral("Dosya yazılamadı: ") + QString::fromUtf8(chosen)))
        << result.err.toStdString();
    // The success line must not appear when the chart could not be written.
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
}

} // namespace
