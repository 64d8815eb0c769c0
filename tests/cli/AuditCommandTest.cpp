// `vardelon-cli audit` on a database whose tour and reads the test wrote through
// a connection of its own: a night tour whose patrols cross New Year, so that the
// reads come from two year tables.
#include "NightTourHome.h"
#include "RefusedCommandLine.h"
#include "support/CliRunner.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList audit(std::initializer_list<const char*> options) {
    return verbArguments("audit", options);
}

// Expected values are compared as parsed JSON, so spacing and the order of keys do not matter,
// while the order of array elements does. The result may be an array or an object, to stand
// against either kind of field.
QJsonValue json(const char* text) {
    const QJsonDocument document = QJsonDocument::fromJson(text);
    // Text that does not parse is reported here and then yields an empty object; a fatal ASSERT
    // would need a function that returns void.
    EXPECT_FALSE(document.isNull()) << text;
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

std::string text(const QJsonValue& value) {
    return (value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject()))
        .toJson()
        .toStdString();
}

// The sixteen counters with the named ones set, the others 0.
QJsonObject counters(std::initializer_list<std::pair<const char*, int>> set) {
    // QJsonObject equality asks for the same keys on both sides. Starting from sixteen zeros makes
    // a comparison fail when a counter is missing from the output or an extra one appears, not
    // just when a number differs. A name misspelt in the argument would add a seventeenth key and
    // fail too.
    QJsonObject object;
    for (const char* name :
         {"LNokta", "KontrolsuzNokta", "TekrarKontrol", "TurSuresiEksik", "TurSuresiFazla",
          "YabanciCisim", "TanimsizTur", "ErkenTur", "GecTur", "NormalTur", "TuraCikilmamis",
          "NoktaTurdaYok", "ErkenKontrol", "GecKontrol", "SiraHatasi", "TanimsizTom"})
        object.insert(QLatin1String(name), 0);
    for (const auto& [name, value] : set)
        object.insert(QLatin1String(name), value);
    return object;
}

// Bad command lines are refused before any database is touched: unknown options
// and missing values with 2, dates that are no plain date with 1.
TEST(AuditCommandArguments, BadInputIsRefusedBeforeTheDatabase) {
    QTemporaryDir home;
    // A row holds the options after the verb, the exit code and the text expected. Malformed
    // numbers and an unknown variant also end with 2. Among the dates, 32.12.2025 has the right
    // shape but is no day, 1.1.2026 is a real day without its leading zeros, and in the last row
    // both dates are good but 02.01.2026 lies after 01.01.2026. For the list 5,x the message names
    // the x alone.
    const RefusedCommandLine cases[] = {
        {{"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025", "--kalem", "7"},
         2,
         "Bilinmeyen seçenek: --kalem"},
        {{"--tour", "1", "--from", "31.12.2025", "--to"}, 2, "--to seçeneğinin değeri eksik."},
        {{"--from", "31.12.2025", "--to", "31.12.2025"}, 2, "--tour, --from ve --to gerekli"},
        {{"--tour", "bir", "--from", "31.12.2025", "--to", "31.12.2025"},
         2,
         "Geçersiz tur numarası: 'bir'."},
        {{"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025", "--probe", "-1"},
         2,
         "Geçersiz kalem numarası: '-1'."},
        {{"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025", "--guards", "5,x"},
         2,
         "Geçersiz sicil numarası: 'x'."},
        {{"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025", "--variant", "all"},
         2,
         "Geçersiz rapor türü: 'all'"},
        {{"--tour", "1", "--from", "32.12.2025", "--to", "31.12.2025"},
         1,
         "Geçersiz tarih: '32.12.2025' (gg.aa.yyyy bekleniyor)."},
        {{"--tour", "1", "--from", "31.12.2025 22:00:00", "--to", "31.12.2025"},
         1,
         "Geçersiz tarih: '31.12.2025 22:00:00'"},
        {{"--tour", "1", "--from", "31.12.2025", "--to", "1.1.2026"},
         1,
         "Geçersiz tarih: '1.1.2026'"},
        {{"--tour", "1", "--from", "02.01.2026", "--to", "01.01.2026"},
         1,
         "Başlangıç tarihi bitiş tarihinden sonra olamaz."},
    };
    for (const RefusedCommandLine& c : cases)
        expectRefused("audit", c, home.path());
    // One check after the loop covers the whole table: a data folder made by one of the refused
    // runs would still be there.
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral("Veri"))).exists());
}

// The night tour of makeNightTourHome.
class AuditCommandTest : public ::testing::Test {
protected:
    // Built once and shared by the tests of the suite. They run nothing but audits on it; a test
    // that stored something would change what the later ones read.
    static void SetUpTestSuite() {
        home = std::make_unique<QTemporaryDir>();
        makeNightTourHome(home->path());
    }
    static void TearDownTestSuite() { home.reset(); }

    // Runs the command with --json and returns its object; fails on a non-zero exit.
    static QJsonObject run(std::initializer_list<const char*> options) {
        QStringList arguments = audit(options);
        arguments.prepend(QStringLiteral("--json"));
        const CliRun result = runCli(arguments, home->path());
        // Not fatal, as the function returns a value. If the output does not parse, the returned
        // object is empty and the caller's comparisons fail as well.
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8());
        EXPECT_TRUE(document.isObject()) << result.out.toStdString();
        return document.object();
    }
    static CliRun runPlain(std::initializer_list<const char*> options) {
        return runCli(audit(options), home->path());
    }

    // A pointer, because constructing a QTemporaryDir creates its folder at once; this way the
    // folder lives from SetUpTestSuite to TearDownTestSuite.
    static std::unique_ptr<QTemporaryDir> home;
};

std::unique_ptr<QTemporaryDir> AuditCommandTest::home;

// Ayşe's first patrol: on time, in order, Çatı 40 minutes after Depo (too late)
// with the fire event beside it, and 2 h 15 min in all: the duration line lands
// on the patrol's last read, the event.
const char* firstPatrol = R"({
    "sicil": 5, "isim": "Ayşe Işık", "zaman": "31.12.2025 22:05:00", "aciklama": "",
    "basladi": true, "hatali": true, "reads": [
    {"sicil": 11, "cins": 2, "nokta": "Kapı", "zaman": "31.12.2025 22:30:00", "hatalar": [],
     "durum": "", "sure": "00:25:00", "okundu": true},
    {"sicil": 12, "cins": 2, "nokta": "Depo", "zaman": "31.12.2025 23:40:00", "hatalar": [],
     "durum": "", "sure": "01:10:00", "okundu": true},
    {"sicil": 13, "cins": 2, "nokta": "Çatı", "zaman": "01.01.2026 00:20:00",
     "hatalar": ["- Geç Kontrol Edilmiş"], "durum": "Yangın", "sure": "00:40:00", "okundu": true},
    {"sicil": 0, "cins": 0, "nokta": "", "zaman": "01.01.2026 00:21:00",
     "hatalar": ["- Devriye Geç Bitmiş 02:15:00"], "durum": "", "sure": "00:01:00",
     "okundu": true}]})";

// Ayşe's second patrol: Depo and Kapı out of order, Kapı twice, metal; Çatı unchecked.
const char* secondPatrol = R"({
    "sicil": 5, "isim": "Ayşe Işık", "zaman": "01.01.2026 01:55:00", "aciklama": "",
    "basladi": true, "hatali": true, "reads": [
    {"sicil": 12, "cins": 2, "nokta": "Depo", "zaman": "01.01.2026 02:00:00",
     "hatalar": ["- Sıra Hatası"], "durum": "", "sure": "00:05:00", "okundu": true},
    {"sicil": 11, "cins": 2, "nokta": "Kapı", "zaman": "01.01.2026 02:05:00",
     "hatalar": ["- Sıra Hatası"], "durum": "", "sure": "00:05:00", "okundu": true},
    {"sicil": 11, "cins": 2, "nokta": "Kapı", "zaman": "01.01.2026 02:06:00",
     "hatalar": ["- Tekrar Kontrol"], "durum": "", "sure": "00:01:00", "okundu": true},
    {"sicil": 0, "cins": 32, "nokta": "Vardelon ucu metale temas etmiş...",
     "zaman": "01.01.2026 02:07:00", "hatalar": [], "durum": "", "sure": "00:01:00",
     "okundu": true},
    {"sicil": 13, "cins": 2, "nokta": "Çatı", "zaman": null, "hatalar": ["- Kontrol Edilmemiş"],
     "durum": "", "sure": "", "okundu": false}]})";

// The whole tour, all probes: probe 7 is walked first, then probe 8, whose
// patrol comes after every slot is taken.
TEST_F(AuditCommandTest, AuditedReportOfAllProbes) {
    const QJsonObject result = run({"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025"});
    // The bounds follow from the slots at 22:00 and 02:00. The start lies the 10 minutes of
    // tolerance before the first slot, 21:50. queryEnd is the deadline of the 02:00 slot, 03:00 on
    // the day after --to, and readsEnd lies 24 hours later, which leaves room for the reads of a
    // patrol started close to the deadline.
    EXPECT_EQ(result.value(QStringLiteral("period")), json(R"({"start": "31.12.2025 21:50:00",
        "end": "31.12.2025 02:10:00", "queryEnd": "01.01.2026 03:00:00",
        "readsEnd": "02.01.2026 03:00:00"})"));
    // Added up over the four patrols. LNokta is 3 + 1 + 3 + 3 = 10 point reads, with the repeated
    // Kapı but without the fire event and the metal contact. KontrolsuzNokta is 2 from Mehmet's
    // first patrol and 1 from Ayşe's second. Ayşe's patrols are the two NormalTur in spite of
    // their errors, since that counter is about the start: 22:05 and 01:55 lie within 10 minutes
    // of their slots.
    EXPECT_EQ(result.value(QStringLiteral("counters")).toObject(), counters({{"LNokta", 10},
                                                                             {"KontrolsuzNokta", 3},
                                                                             {"TekrarKontrol", 1},
                                                                             {"TurSuresiFazla", 1},
                                                                             {"YabanciCisim", 1},
                                                                             {"TanimsizTur", 2},
                                                                             {"NormalTur", 2},
                                                                             {"GecKontrol", 1},
                                                                             {"SiraHatasi", 2}}));
    // False although all four patrols are faulty: in this variant the flag does not sum up the
    // patrols. The errors variant gives true for the same data.
    EXPECT_EQ(result.value(QStringLiteral("hataVar")), QJsonValue(false));
    EXPECT_EQ(result.value(QStringLiteral("unchecked")), QJsonValue(QJsonArray()));
    const QJsonArray patrols = result.value(QStringLiteral("patrols")).toArray();
    ASSERT_EQ(patrols.size(), 4) << text(patrols);
    // In the reads, sure is the time since the read before, or since the start for the first:
    // 22:30 less 22:05 is 00:25:00. The total of 02:15:00 runs from 22:05 to the Çatı read at
    // 00:20; the event at 00:21 carries the message but does not lengthen the patrol.
    EXPECT_EQ(patrols[0], json(firstPatrol)) << text(patrols[0]);
    // Mehmet's read at 00:40 is early for the 02:00 slot, and Ayşe's read
    // follows: his patrol belongs to no slot.
    EXPECT_EQ(patrols[1], json(R"({
        "sicil": 6, "isim": "Mehmet Öz", "zaman": "01.01.2026 00:40:00",
        "aciklama": "- Tanımsız Tur", "basladi": true, "hatali": true, "reads": [
        {"sicil": 11, "cins": 2, "nokta": "Kapı", "zaman": "01.01.2026 00:45:00", "hatalar": [],
         "durum": "", "sure": "00:05:00", "okundu": true},
        {"sicil": 12, "cins": 2, "nokta": "Depo", "zaman": null,
         "hatalar": ["- Kontrol Edilmemiş"], "durum": "", "sure": "", "okundu": false},
        {"sicil": 13, "cins": 2, "nokta": "Çatı", "zaman": null,
         "hatalar": ["- Kontrol Edilmemiş"], "durum": "", "sure": "", "okundu": false}]})"))
        << text(patrols[1]);
    // Depo read before Kapı marks both reads as out of order. The second Kapı read is marked as a
    // repeat and not as a third order error, hence SiraHatasi 2. Çatı has no read, so it comes
    // last with a null time and an empty sure.
    EXPECT_EQ(patrols[2], json(secondPatrol)) << text(patrols[2]);
    // 01:58 would suit the 02:00 slot, but Ayşe's 01:55 has taken it. The three reads carry no
    // error of their own; hatali is true on account of the aciklama.
    EXPECT_EQ(patrols[3], json(R"({
        "sicil": 6, "isim": "Mehmet Öz", "zaman": "01.01.2026 01:58:00",
        "aciklama": "- Tanımsız Tur", "basladi": true, "hatali": true, "reads": [
        {"sicil": 11, "cins": 2, "nokta": "Kapı", "zaman": "01.01.2026 02:00:00", "hatalar": [],
         "durum": "", "sure": "00:02:00", "okundu": true},
        {"sicil": 12, "cins": 2, "nokta": "Depo", "zaman": "01.01.2026 02:03:00", "hatalar": [],
         "durum": "", "sure": "00:03:00", "okundu": true},
        {"sicil": 13, "cins": 2, "nokta": "Çatı", "zaman": "01.01.2026 02:06:00", "hatalar": [],
         "durum": "", "sure": "00:03:00", "okundu": true}]})"))
        << text(patrols[3]);
}

// Probe 8 alone: Mehmet's 01:58 is after the 22:00 slot's deadline (02:00 minus
// 10 minutes), so that slot had no patrol; his own patrol is clean.
TEST_F(AuditCommandTest, OneProbesAuditNamesTheMissedStart) {
    const QJsonObject result = run({"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025",
                                    "--probe", "8", "--variant", "audited"});
    // The 3 unchecked points are those of the missed 22:00 slot, the 3 checked ones Mehmet's. With
    // probe 7 left out his start fills the 02:00 slot, so TanimsizTur drops from 2 to 0 and he
    // counts as NormalTur.
    EXPECT_EQ(
        result.value(QStringLiteral("counters")).toObject(),
        counters({{"LNokta", 3}, {"KontrolsuzNokta", 3}, {"NormalTur", 1}, {"TuraCikilmamis", 1}}));
    // A slot without a patrol is reported as an entry of its own: sicil 0, the slot's time in
    // place of a start, basladi false and the tour's three points unchecked.
    EXPECT_EQ(result.value(QStringLiteral("patrols")), json(R"([
        {"sicil": 0, "isim": "Devriyeye Çıkılmamış", "zaman": "31.12.2025 22:00:00",
         "aciklama": "", "basladi": false, "hatali": true, "reads": [
         {"sicil": 11, "cins": 2, "nokta": "Kapı", "zaman": null,
          "hatalar": ["- Kontrol Edilmemiş"], "durum": "", "sure": "", "okundu": false},
         {"sicil": 12, "cins": 2, "nokta": "Depo", "zaman": null,
          "hatalar": ["- Kontrol Edilmemiş"], "durum": "", "sure": "", "okundu": false},
         {"sicil": 13, "cins": 2, "nokta": "Çatı", "zaman": null,
          "hatalar": ["- Kontrol Edilmemiş"], "durum": "", "sure": "", "okundu": false}]},
        {"sicil": 6, "isim": "Mehmet Öz", "zaman": "01.01.2026 01:58:00", "aciklama": "",
         "basladi": true, "hatali": false, "reads": [
         {"sicil": 11, "cins": 2, "nokta": "Kapı", "zaman": "01.01.2026 02:00:00", "hatalar": [],
          "durum": "", "sure": "00:02:00", "okundu": true},
         {"sicil": 12, "cins": 2, "nokta": "Depo", "zaman": "01.01.2026 02:03:00", "hatalar": [],
          "durum": "", "sure": "00:03:00", "okundu": true},
         {"sicil": 13, "cins": 2, "nokta": "Çatı", "zaman": "01.01.2026 02:06:00", "hatalar": [],
          "durum": "", "sure": "00:03:00", "okundu": true}]}])"))
        << text(result.value(QStringLiteral("patrols")));
}

// The last slot of New Year's Eve may be started until its deadline, 03:00 on
// New Year's Day, and the patrol keeps the reads its guard made after it, up to
// the next guard read.
TEST_F(AuditCommandTest, TheLastSlotIsAuditedUntilItsDeadlineAcrossNewYear) {
    const QJsonObject result = run({"--tour", "1", "--from", "31.12.2026", "--to", "31.12.2026",
                                    "--probe", "9", "--variant", "audited"});
    EXPECT_EQ(result.value(QStringLiteral("period")), json(R"({"start": "31.12.2026 21:50:00",
        "end": "31.12.2026 02:10:00", "queryEnd": "01.01.2027 03:00:00",
        "readsEnd": "02.01.2027 03:00:00"})"));
    // 02:40 is more than 10 minutes past 02:00 but before the deadline of 03:00, so the patrol is
    // a GecTur and still fills its slot. The one TuraCikilmamis, with its 3 unchecked points, is
    // the 22:00 slot.
    EXPECT_EQ(
        result.value(QStringLiteral("counters")).toObject(),
        counters({{"LNokta", 3}, {"KontrolsuzNokta", 3}, {"GecTur", 1}, {"TuraCikilmamis", 1}}));
    const QJsonArray patrols = result.value(QStringLiteral("patrols")).toArray();
    ASSERT_EQ(patrols.size(), 2) << text(patrols);
    EXPECT_EQ(patrols[0].toObject().value(QStringLiteral("isim")),
              QJsonValue(QStringLiteral("Devriyeye Çıkılmamış")));
    // The reads at 03:05 and 03:20 lie past queryEnd but before readsEnd. They stay because the
    // deadline bounds the start and not the reads; cut off at 03:00, Depo and Çatı would come out
    // as unchecked.
    EXPECT_EQ(patrols[1], json(R"({
        "sicil": 6, "isim": "Mehmet Öz", "zaman": "01.01.2027 02:40:00",
        "aciklama": "Devriye Geç Başlamış", "basladi": true, "hatali": true, "reads": [
        {"sicil": 11, "cins": 2, "nokta": "Kapı", "zaman": "01.01.2027 02:50:00", "hatalar": [],
         "durum": "", "sure": "00:10:00", "okundu": true},
        {"sicil": 12, "cins": 2, "nokta": "Depo", "zaman": "01.01.2027 03:05:00", "hatalar": [],
         "durum": "", "sure": "00:15:00", "okundu": true},
        {"sicil": 13, "cins": 2, "nokta": "Çatı", "zaman": "01.01.2027 03:20:00", "hatalar": [],
         "durum": "", "sure": "00:15:00", "okundu": true}]})"))
        << text(patrols[1]);
}

// The errors report keeps the patrols with an error only; the missed start is
// "Tura Çıkılmamış" there, and the counters still count the clean patrol.
TEST_F(AuditCommandTest, ErrorsReportListsTheFaultyPatrolsOnly) {
    const QJsonObject result = run({"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025",
                                    "--probe", "8", "--variant", "errors"});
    EXPECT_EQ(result.value(QStringLiteral("hataVar")), QJsonValue(true));
    // The same numbers as in the audited variant for probe 8: leaving Mehmet's patrol out of the
    // list does not take it out of the counters.
    EXPECT_EQ(
        result.value(QStringLiteral("counters")).toObject(),
        counters({{"LNokta", 3}, {"KontrolsuzNokta", 3}, {"NormalTur", 1}, {"TuraCikilmamis", 1}}));
    const QJsonArray patrols = result.value(QStringLiteral("patrols")).toArray();
    ASSERT_EQ(patrols.size(), 1) << text(patrols);
    EXPECT_EQ(patrols[0].toObject().value(QStringLiteral("isim")),
              QJsonValue(QStringLiteral("Tura Çıkılmamış")));
    EXPECT_EQ(patrols[0].toObject().value(QStringLiteral("zaman")),
              QJsonValue(QStringLiteral("31.12.2025 22:00:00")));

    // Over both probes nothing is dropped: the audited report has hatali true in all four patrols,
    // Mehmet's 01:58 included, since there it belongs to no slot.
    const QJsonObject all =
        run({"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025", "--variant", "errors"});
    EXPECT_EQ(all.value(QStringLiteral("patrols")).toArray().size(), 4);
    EXPECT_EQ(all.value(QStringLiteral("hataVar")), QJsonValue(true));
}

// Only Ayşe's starts open patrols: Mehmet's patrol is gone, and his Kapı read at
// 00:45 joins neither of her patrols.
TEST_F(AuditCommandTest, SelectedGuardsOpenThePatrolsAlone) {
    const QJsonObject result = run({"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025",
                                    "--probe", "7", "--guards", "5"});
    const QJsonArray patrols = result.value(QStringLiteral("patrols")).toArray();
    ASSERT_EQ(patrols.size(), 2) << text(patrols);
    // The same texts as in the report without --guards, so selecting Ayşe must not change a time,
    // an error or a read of hers. Mehmet's 00:45 would show up as a fifth read here if his start
    // no longer ended her patrol.
    EXPECT_EQ(patrols[0], json(firstPatrol)) << text(patrols[0]);
    EXPECT_EQ(patrols[1], json(secondPatrol)) << text(patrols[1]);
    // LNokta is the 10 of the whole tour less Mehmet's 1 read on probe 7 and his 3 on probe 8.
    // KontrolsuzNokta loses the 2 points he left out, and TanimsizTur falls to 0 with his patrols
    // gone.
    EXPECT_EQ(result.value(QStringLiteral("counters")).toObject(), counters({{"LNokta", 6},
                                                                             {"KontrolsuzNokta", 1},
                                                                             {"TekrarKontrol", 1},
                                                                             {"TurSuresiFazla", 1},
                                                                             {"YabanciCisim", 1},
                                                                             {"NormalTur", 2},
                                                                             {"GecKontrol", 1},
                                                                             {"SiraHatasi", 2}}));

    // In this period probe 8 was started by Mehmet, sicil 6, and neither 5 nor 12 is his number;
    // 12 is the point Depo. With no start left, both slots, 22:00 and 02:00, come out as missed.
    const QJsonObject otherGuard = run({"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025",
                                        "--probe", "8", "--guards", "5,12"});
    const QJsonArray missed = otherGuard.value(QStringLiteral("patrols")).toArray();
    ASSERT_EQ(missed.size(), 2) << text(missed);
    for (const QJsonValue& patrol : missed)
        EXPECT_FALSE(patrol.toObject().value(QStringLiteral("basladi")).toBool()) << text(patrol);
}

// The unchecked-point audit lists the guard starts that left points unchecked
// and the slots nobody started, with the points by name.
TEST_F(AuditCommandTest, UncheckedPointsReport) {
    const QJsonObject result = run(
        {"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025", "--variant", "unchecked"});
    EXPECT_EQ(result.value(QStringLiteral("patrols")), QJsonValue(QJsonArray()));
    EXPECT_EQ(result.value(QStringLiteral("counters")).toObject(), counters({}));
    // Ayşe's 22:05 patrol and Mehmet's 01:58 patrol read all three points and are left out.
    // Mehmet's 00:40 start is listed although it fills no slot: what counts here is the unread
    // point.
    EXPECT_EQ(result.value(QStringLiteral("unchecked")), json(R"([
        {"sicil": 6, "isim": "Mehmet Öz", "zaman": "01.01.2026 00:40:00",
         "noktalar": ["Depo", "Çatı"]},
        {"sicil": 5, "isim": "Ayşe Işık", "zaman": "01.01.2026 01:55:00", "noktalar": ["Çatı"]}
    ])"))
        << text(result.value(QStringLiteral("unchecked")));

    // Probe 8 alone has no start for the 22:00 slot; over both probes Ayşe's 22:05 fills it, so
    // the list above does not show it.
    const QJsonObject probe8 = run({"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025",
                                    "--probe", "8", "--variant", "unchecked"});
    EXPECT_EQ(probe8.value(QStringLiteral("unchecked")), json(R"([
        {"sicil": 0, "isim": "Tura Çıkılmamış", "zaman": "31.12.2025 22:00:00",
         "noktalar": ["Kapı", "Depo", "Çatı"]}])"))
        << text(probe8.value(QStringLiteral("unchecked")));
}

TEST_F(AuditCommandTest, WithoutJsonFlagTheSameObjectIsPrinted) {
    const CliRun plain =
        runPlain({"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025", "--probe", "8"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    // Two separate runs, compared after parsing: this pins that the content is equal with and
    // without the flag, not the layout of the text.
    EXPECT_EQ(QJsonDocument::fromJson(plain.out.toUtf8()).object(),
              run({"--tour", "1", "--from", "31.12.2025", "--to", "31.12.2025", "--probe", "8"}));
}

TEST_F(AuditCommandTest, FailuresEndWithTheirMessageAndExitCode1) {
    // 70000 does not fit into 16 bits and would wrap to 4464; the message has to show the number
    // as typed. The 2030 row names a tour that exists, so its failure comes from the dates.
    const struct {
        // The list refers to an array it does not own. Aggregate initialisation keeps those arrays
        // alive as long as cases; with a constructor on this struct they would end with the
        // initialiser.
        std::initializer_list<const char*> options;
        const char* message;
    } cases[] = {
        {{"--tour", "99", "--from", "31.12.2025", "--to", "31.12.2025"},
         "99 numaralı tur bulunamadı."},
        {{"--tour", "70000", "--from", "31.12.2025", "--to", "31.12.2025"},
         "70000 numaralı tur bulunamadı."},
        {{"--tour", "1", "--from", "01.06.2030", "--to", "02.06.2030"},
         "Dosya Arama: Girilen tarihlere ait devriye dosyası bulunamadı."},
    };
    for (const auto& c : cases) {
        const CliRun result = runPlain(c.options);
        EXPECT_EQ(result.exitCode, 1) << c.message;
        EXPECT_EQ(result.err.trimmed(), QString::fromUtf8(c.message));
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
}

} // namespace
