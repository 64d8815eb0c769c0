// `vardelon-cli tom` run as a separate program against a database made by
// init-db and the USB probe simulator taking touches at run time: the TOMs
// captured, found, cleared, listed and given reach the download, the operation
// log carries the definition window's entries, refusals have their exit codes
// and messages, and the import stores a whole file or nothing.
#include "StorageFixture.h"
#include "core/OperatorPrompt.h"
#include "device/SimulatedProbe.h"
#include "storage/FirebirdEnvironment.h"
#include "support/CliRunner.h"
#include "support/TempHome.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr quint32 GuardTom = 0xB1000001;
// The three checkpoint values have to stay consecutive and in this order: the touch and assign
// checks below reach StoreTom and RoofTom as GateTom + 1 and GateTom + 2.
constexpr quint32 GateTom = 0xB1000002;
constexpr quint32 StoreTom = 0xB1000003;
constexpr quint32 RoofTom = 0xB1000004;

// One read of each TOM, a minute apart, for the download at the end.
QByteArray patrolScenario() {
    QJsonArray records;
    int minute = 0;
    // The minute is raised before it is formatted, so the reads run from 06:01:00 for GuardTom to
    // 06:04:00 for RoofTom; the time-ordered query after the download relies on that sequence. The
    // values lie above the largest signed 32-bit integer, so the cast to qint64 keeps them
    // positive in the JSON.
    for (const quint32 tom : {GuardTom, GateTom, StoreTom, RoofTom})
        records.append(
            QJsonObject{{"date", "2024-03-01"},
                        {"time", QStringLiteral("06:%1:00").arg(++minute, 2, 10, QChar('0'))},
                        {"tom", qint64(tom)}});
    return QJsonDocument(QJsonObject{{"records", records}}).toJson(QJsonDocument::Compact);
}

QString tomIdOf(quint32 tom) {
    // Pads to eight hex digits behind a fixed "0000" and raises the letters, since arg() writes
    // hex in lower case: GuardTom becomes "0000B1000001". The comparisons with TOMID below are
    // exact, so the case matters.
    return QStringLiteral("0000%1").arg(tom, 8, 16, QChar('0')).toUpper();
}

class TomCommandTest : public ::testing::Test {
protected:
    // Gives each test a fresh database in its own temporary home. A failed assertion here makes
    // GoogleTest skip the test body, so no test runs against a database that init-db did not
    // finish.
    void SetUp() override {
        FirebirdEnvironment::prepare();
        ASSERT_EQ(runCli({QStringLiteral("init-db")}, home.path()).exitCode, 0);
    }

    // The relative part is appended without a separator, so this needs home.path() to end in a
    // slash.
    QString mainDb() const { return home.path() + QStringLiteral("Veri/Vardelon2_1.gdb"); }

    // Called by the test that touches TOMs; the others leave sim empty, and tom() then passes no
    // simulator endpoint to the program.
    void startProbe() {
        sim = std::make_unique<SimulatedProbe>(ProbeKind::Usb, prompt,
                                               builtProgram(QStringLiteral("vardelon-probe-sim")));
        // A fatal assertion inside a helper returns from the helper and not from the test that
        // called it, so the failure is recorded while the caller carries on.
        ASSERT_TRUE(sim->launchSimulator(patrolScenario(), {QStringLiteral("--touch-input")}))
            << sim->error().toStdString();
    }
    void touch(quint32 tom) { ASSERT_TRUE(sim->touch(tom).startsWith("TOM ")) << tom; }

    // Runs one command as its own process. Since nothing survives in memory between two calls,
    // what a later command knows comes from the database or from the simulator, whose endpoint
    // travels in the environment.
    CliRun tom(const QStringList& arguments) {
        QProcessEnvironment extra;
        if (sim)
            extra.insert(QStringLiteral("VARDELON_USB_SIM"), sim->endpoint());
        return runCli(QStringList{QStringLiteral("tom")} + arguments, home.path(), extra);
    }
    // A tom command with --json that must succeed; its object.
    QJsonObject json(const QStringList& arguments) {
        const CliRun run = tom(QStringList{QStringLiteral("--json")} + arguments);
        // Has to be EXPECT, because ASSERT cannot be used in a function that returns a value.
        // After a failure the unparsable output yields an empty object, so the caller's lookups
        // give empty strings and zeros and fail in their turn.
        EXPECT_EQ(run.exitCode, 0)
            << arguments.join(' ').toStdString() << ": " << run.err.toStdString();
        return QJsonDocument::fromJson(run.out.toUtf8()).object();
    }
    QJsonArray listed() { return json({QStringLiteral("list")}).value("definitions").toArray(); }
    // Counts the rows over a separate connection, so the import checks do not depend on what the
    // program says about its own work.
    int definitions() {
        return SideConnection(mainDb())
            .scalar(QStringLiteral("SELECT COUNT(*) FROM TANIMLAR"))
            .toInt();
    }

    // Members are destroyed in reverse order: the simulator goes first, while the prompt it was
    // constructed with and the home folder still exist.
    TempHome home;
    SilentPrompt prompt;
    std::unique_ptr<SimulatedProbe> sim;
};

TEST_F(TomCommandTest, TomsCapturedAndGivenReachTheDownloadAndTheLog) {
    startProbe();
    // No number is given here or in the next add. The first definition gets 1 and the checkpoint
    // gets 2, not another 1: the numbering runs on across the kinds, and the default name is built
    // from that number.
    const QJsonObject guard = json({"add", "--type", "1", "--name", QStringLiteral("Şükrü Işık")})
                                  .value("definition")
                                  .toObject();
    EXPECT_EQ(guard.value("SICIL").toInt(), 1);
    EXPECT_EQ(json({"add", "--type", "2"}).value("definition").toObject().value("AD").toString(),
              QStringLiteral("Kontrol Noktası 2"));

    // This one touch serves the next four commands: the unanswered capture, the confirmed one, the
    // capture refused to definition 2 and the find all work on GuardTom.
    touch(GuardTom);
    // Without --yes the question counts as declined: the command fails and stores nothing, which
    // is why the same capture can succeed right after it.
    const CliRun unanswered = tom({"capture", "1", "1"});
    EXPECT_EQ(unanswered.exitCode, 1);
    EXPECT_TRUE(unanswered.err.contains(QStringLiteral("(onay için --yes verin)")));
    const QJsonObject captured = json({"capture", "1", "1", "--yes"});
    EXPECT_EQ(captured.value("TOMID").toString(), tomIdOf(GuardTom));
    EXPECT_EQ(captured.value("definition").toObject().value("TOMID").toString(), tomIdOf(GuardTom));

    // Goes through tom() and not json(), because json() expects success. Here --yes stands before
    // the action and still does not let definition 2 take a TOM that definition 1 carries.
    const CliRun taken = tom({"--yes", "--json", "capture", "2", "2"});
    EXPECT_EQ(taken.exitCode, 1);
    EXPECT_TRUE(taken.err.contains(
        QStringLiteral("Kayıt Yapılamaz !... Bu TOM, 'Şükrü Işık' isminde ve Türü: 'Güvenlik "
                       "Görevlisi' olarak kayıtlı")))
        << taken.err.toStdString();
    // The refused command still prints its JSON object, with the present holder under "owner", so
    // a script can tell who has the TOM without parsing the message.
    EXPECT_EQ(QJsonDocument::fromJson(taken.out.toUtf8())
                  .object()
                  .value("owner")
                  .toObject()
                  .value("SICIL")
                  .toInt(),
              1);

    const QJsonObject found = json({"find"});
    EXPECT_EQ(found.value("TOMID").toString(), tomIdOf(GuardTom));
    EXPECT_EQ(found.value("definition").toObject().value("AD").toString(),
              QStringLiteral("Şükrü Işık"));

    touch(GateTom);
    EXPECT_EQ(json({"--yes", "capture", "2", "2"})
                  .value("definition")
                  .toObject()
                  .value("TOMID")
                  .toString(),
              tomIdOf(GateTom));
    // The answer keeps the removed ID apart from the definition, whose TOMID is already empty.
    // GateTom is thereby free again, which the find below and the later assign to the same
    // definition need.
    const QJsonObject cleared = json({"clear-id", "2", "2", "--yes"});
    EXPECT_EQ(cleared.value("clearedTomId").toString(), tomIdOf(GateTom));
    EXPECT_EQ(cleared.value("definition").toObject().value("TOMID").toString(), QString());
    // A TOM that no definition carries is no error for find: the exit code stays 0 and
    // "definition" is null. The log tells the two outcomes apart by result 2 instead of 1.
    const QJsonObject nobodys = json({"find"});
    EXPECT_EQ(nobodys.value("TOMID").toString(), tomIdOf(GateTom));
    EXPECT_TRUE(nobodys.value("definition").isNull());

    // Empties the list of touches left by the captures above; otherwise the three new ones would
    // not be numbered from 1.
    EXPECT_EQ(json({"touched", "--clear"}).value("entries").toArray(), QJsonArray());
    for (const quint32 tom : {GateTom, StoreTom, RoofTom})
        touch(tom);
    const QJsonArray entries = json({"touched"}).value("entries").toArray();
    ASSERT_EQ(entries.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i].toObject().value("no").toInt(), i + 1);
        // For i = 0, 1, 2 the expected value is GateTom, StoreTom, RoofTom, so the entries must
        // come back in the order of touching.
        EXPECT_EQ(entries[i].toObject().value("TOMID").toString(), tomIdOf(GateTom + quint32(i)));
    }
    EXPECT_TRUE(tom({"touched"}).out.startsWith(QStringLiteral("1-) ") + tomIdOf(GateTom) + '\n'));
    // These two adds get the numbers 3 and 4, following 1 and 2. The loop below addresses the
    // checkpoints as 2 + i and depends on that.
    json({"add", "--type", "2", "--name", "Depo"});
    json({"add", "--type", "2", "--name", QStringLiteral("Çatı")});
    // Hands each listed ID to a checkpoint without a new touch. For i = 0 it restores GateTom to
    // definition 2, whose ID was cleared above; no --yes is needed, as none of the three carries
    // an ID at this point.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(json({"assign", "2", QString::number(2 + i),
                        entries[i].toObject().value("TOMID").toString()})
                      .value("definition")
                      .toObject()
                      .value("TOMID")
                      .toString(),
                  tomIdOf(GateTom + quint32(i)));

    QProcessEnvironment usb;
    // The download is not a tom command, so the tom() helper, which puts "tom" in front, cannot
    // run it; the endpoint has to be passed by hand.
    usb.insert(QStringLiteral("VARDELON_USB_SIM"), sim->endpoint());
    ASSERT_EQ(runCli({"download", "--keep"}, home.path(), usb).exitCode, 0);
    const QString de = QStringLiteral("DE%1").arg(QDate::currentDate().year());
    SideConnection side(mainDb());
    // Folds kind and number into one value per row: guard 1 gives 1 * 100 + 1 = 101 and checkpoint
    // 4 gives 2 * 100 + 4 = 204. This stays unambiguous while the numbers are below 100.
    EXPECT_EQ(
        side.column(QStringLiteral("SELECT TIP * 100 + SICIL FROM %1 ORDER BY ZAMAN").arg(de)),
        (QVariantList{101, 202, 203, 204}));

    std::vector<std::pair<int, int>> tomEntries;
    const CliRun log = runCli({"--json", "log", "show"}, home.path());
    ASSERT_EQ(log.exitCode, 0) << log.err.toStdString();
    for (const QJsonValue& row : QJsonDocument::fromJson(log.out.toUtf8()).array()) {
        const int code = row.toObject().value("ISLEM").toInt();
        // Keeps the entries for capture (9), find (10), giving an ID (11) and clearing (12), and
        // leaves out whatever else the log holds. The order is kept, so the comparison below also
        // checks the sequence.
        if (code >= 9 && code <= 12)
            tomEntries.emplace_back(code, row.toObject().value("SONUC").toInt());
    }
    // Capture, taken capture, find, capture, clearing, find of nobody's TOM,
    // three given: the window's codes and results, nothing for the question
    // left unanswered.
    EXPECT_EQ(tomEntries,
              (std::vector<std::pair<int, int>>{
                  {9, 1}, {9, 2}, {10, 1}, {9, 1}, {12, 1}, {10, 2}, {11, 1}, {11, 1}, {11, 1}}));
}

// What a refused command says and returns; none of them changes a definition.
struct Refusal {
    // The words after "tom", which the helper adds itself.
    QStringList arguments;
    // In the table below, 2 stands for a command line that cannot be understood, such as "12x" for
    // a number or an unknown option; 1 stands for a readable command that is turned down by a
    // limit, the stored data or an unanswered question.
    int exitCode;
    // UTF-8 text that must occur somewhere in stderr; it need not be the whole output.
    const char* message;
    // Whether stdout stays empty; a TOM another definition carries is shown
    // with that definition.
    bool quiet = true;
};

TEST_F(TomCommandTest, RefusalsSayWhyAndChangeNothing) {
    {
        // The rows go in by SQL, so the test does not lean on the add command it is about to see
        // refused. The block closes the connection before the first command starts.
        SideConnection side(mainDb());
        ASSERT_EQ(side.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES "
                                           "(1, 1, 'Ali', '0000B1000001')")),
                  QString());
        ASSERT_EQ(side.exec(QStringLiteral(
                      "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 2, 'Kapı')")),
                  QString());
    }
    // One character over the limit. Each Ğ takes two bytes in UTF-8, so the 41 in the expected
    // message also shows that characters are counted and not the 82 bytes.
    const QString fortyOne = QStringLiteral("Ğ").repeated(41);
    // Limits are tried just outside their edges: 0 and 16777216 around 1 to 16777215, 41
    // characters for 40, 16 for 15. The assign rows also show that an ID may be typed in lower
    // case or without its leading "0000": both get as far as the question or the owner's name,
    // while the short "B10000" is refused as malformed.
    const std::vector<Refusal> refusals = {
        {{"add", "--number", "12x"}, 2, "No bir tam sayı olmalıdır ('12x' yazıldı)."},
        {{"add", "--number", "1.0"}, 2, "No bir tam sayı olmalıdır ('1.0' yazıldı)."},
        {{"add", "--type", "iki"}, 2, "Tür bir tam sayı olmalıdır ('iki' yazıldı)."},
        {{"set", "1", "abc"}, 2, "No bir tam sayı olmalıdır ('abc' yazıldı)."},
        {{"add", "--number", "16777216"},
         1,
         "Numara 1 ile 16777215 arasında olmalıdır (16777216 yazıldı)."},
        {{"delete", "1", "99999999", "--yes"},
         1,
         "Numara 1 ile 16777215 arasında olmalıdır (99999999 yazıldı)."},
        {{"add", "--number", "0"}, 1, "Numara 1 ile 16777215 arasında olmalıdır (0 yazıldı)."},
        {{"add", "--type", "5"}, 1, "Tür 1 ile 4 arasında olmalıdır (5 yazıldı)."},
        {{"set", "1", "1", "--type", "0"}, 1, "Tür 1 ile 4 arasında olmalıdır (0 yazıldı)."},
        {{"add", "--name", fortyOne},
         1,
         "İsim en fazla 40 karakter olabilir (41 karakter yazıldı)."},
        {{"set", "1", "1", "--phone", "0123456789012345"},
         1,
         "Telefon en fazla 15 karakter olabilir (16 karakter yazıldı)."},
        {{"add", "--number", "1"}, 1, "Tanım kaydedilemedi"},
        {{"delete", "1", "1"},
         1,
         "Silme: Kayıt silmeyi seçtiniz!!! Geri dönülemez olarak silmeyi onaylıyor musunuz? -> "
         "Hayır (onay için --yes verin)"},
        {{"clear-id", "1", "1"},
         1,
         "ID Sil: Bu kaydın ID bilgisini silmek istediğinizden emin misiniz? -> Hayır"},
        {{"assign", "2", "2", "0000b1000001"},
         1,
         "TOM Arama: Bu TOM, 'Ali' isminde ve Türü: 'Güvenlik Görevlisi' olarak kayıtlı",
         false},
        {{"assign", "1", "1", "B1000002"},
         1,
         "Daha önce tanımlanmış olam ID geri dönülemez olarak silinecek . Emin misiniz? -> Hayır"},
        {{"set", "1", "7", "--name", "Veli"}, 1, "Böyle bir tanım yok: Tür 1, No 7."},
        {{"clear-id", "4", "1", "--yes"}, 1, "Böyle bir tanım yok: Tür 4, No 1."},
        {{"assign", "2", "2", "B10000"}, 2, "TOM ID, \"0000\" ve 8 onaltılık rakam"},
        {{"add", "--photo", "/yok/resim.jpg"}, 1, "Resim dosyası bulunamadı: /yok/resim.jpg"},
        {{"delete", "1"}, 2, "Tanım, türü ve numarasıyla verilmelidir: TÜR NO."},
        {{"list", "--name", "x"}, 2, "tom list bu seçeneği almaz: --name"},
        {{"search", "x", "--field", "Yok"}, 2, "Bilinmeyen arama alanı: 'Yok'"},
        {{"yap"}, 2, "Bilinmeyen işlem: 'yap'"},
        {{}, 2, "Bilinmeyen işlem: ''"},
    };
    // The commands share one database, so a refusal that did change something could also upset the
    // rows after it; the listing at the end checks the final state.
    for (const Refusal& refusal : refusals) {
        const CliRun run = tom(refusal.arguments);
        const std::string line = refusal.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, refusal.exitCode) << line << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(refusal.message)))
            << line << ": " << run.err.toStdString();
        EXPECT_EQ(run.out.isEmpty(), refusal.quiet) << line << ": " << run.out.toStdString();
    }
    // Compares the fields the refused commands aimed at: definition 1 keeps its ID despite
    // clear-id and assign and has no phone, and definition 2 still has no ID.
    const QJsonArray rows = listed();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toObject().value("TOMID").toString(), QStringLiteral("0000B1000001"));
    EXPECT_EQ(rows[0].toObject().value("TEL").toString(), QString());
    EXPECT_EQ(rows[1].toObject().value("TOMID").toString(), QString());
}

TEST_F(TomCommandTest, DefinitionsKeepTheirTurkishTextsThroughAddSetAndList) {
    const QString name = QStringLiteral("Çağlayan Işıkçı Öğüt Şükrüoğlu İğdeli Üç");
    // Checks the test's own text: it sits exactly on the 40-character limit whose other side the
    // refusals test covers with 41.
    ASSERT_EQ(name.size(), 40);
    // The file is left empty. It has to exist, since a missing picture is refused, but the add is
    // expected to succeed without any image data in it.
    QFile photo(home.path() + QStringLiteral("resim.jpg"));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.close();
    json({"add", "--name", name, "--phone", "0312 555 44 33", "--address",
          QStringLiteral("Gül Sokağı 5, Üsküdar"), "--note", QStringLiteral("Gece nöbeti"),
          "--photo", photo.fileName()});
    // A kind given without a name names the definition as the window does.
    json({"add", "--type", "3", "--number", "41"});
    // Takes 42, the number after 41, although 41 belongs to another kind; the default name "Araç
    // 42" below shows it.
    json({"add", "--type", "4"});

    const QJsonArray rows = listed();
    ASSERT_EQ(rows.size(), 3);
    const QJsonObject guard = rows[0].toObject();
    EXPECT_EQ(guard.value("AD").toString(), name);
    EXPECT_EQ(guard.value("SICIL"), QJsonValue(1));
    EXPECT_EQ(guard.value("TipStr").toString(), QStringLiteral("Güvenlik Görevlisi"));
    EXPECT_EQ(guard.value("ADRES").toString(), QStringLiteral("Gül Sokağı 5, Üsküdar"));
    EXPECT_EQ(guard.value("ACIKLAMA").toString(), QStringLiteral("Gece nöbeti"));
    EXPECT_EQ(guard.value("FOTO").toString(), photo.fileName());
    EXPECT_EQ(rows[1].toObject().value("AD").toString(), QStringLiteral("Olay Kodu 41"));
    EXPECT_EQ(rows[2].toObject().value("AD").toString(), QStringLiteral("Araç 42"));

    // Changes the key itself, from kind 1 number 1 to kind 2 number 7. Options left out keep their
    // values, as the name does, while an empty --phone clears the phone.
    const QJsonObject moved = json({"set", "1", "1", "--type", "2", "--number", "7", "--phone", ""})
                                  .value("definition")
                                  .toObject();
    EXPECT_EQ(moved.value("TIP").toInt(), 2);
    EXPECT_EQ(moved.value("SICIL").toInt(), 7);
    EXPECT_EQ(moved.value("AD").toString(), name);
    EXPECT_EQ(moved.value("TEL").toString(), QString());
    EXPECT_EQ(json({"list", "--type", "2"}).value("count").toInt(), 1);
    EXPECT_EQ(json({"search", QStringLiteral("IŞIKçı")}).value("count").toInt(), 1);
    // The numbers are now 7, 41 and 42, so "4" finds 41 as a part of the number and not as an
    // equal value.
    EXPECT_EQ(json({"search", "4", "--field", "No"})
                  .value("definitions")
                  .toArray()[0]
                  .toObject()
                  .value("AD"),
              QStringLiteral("Olay Kodu 41"));
    EXPECT_EQ(json({"delete", "4", "42", "--yes"}).value("deleted").toObject().value("AD"),
              QStringLiteral("Araç 42"));
    // Three were added and one deleted; the move to another kind and number must not have left a
    // second row behind.
    EXPECT_EQ(definitions(), 2);
}

// 1 000 lines of checkpoints; `bad` lines (data lines from 1) broken each in
// its own way.
QByteArray importFile(bool withBadLines) {
    const std::vector<std::pair<int, QByteArray>> bad = {
        {100, "9;100;Nokta 100;\n"},
        {200, "2;yüz;Nokta 200;\n"},
        {300, "2;300;" + QByteArray(41, 'x') + ";\n"},
        {400, "2;400;Nokta 400;0000XYZ\n"},
        {500, "2;499;Nokta 500;\n"},
    };
    QByteArray file = "Tür;No;İsim;ID\n";
    for (int i = 1; i <= 1000; ++i) {
        const auto broken =
            std::find_if(bad.begin(), bad.end(), [&](const auto& b) { return b.first == i; });
        if (broken == bad.end())
            file +=
                QStringLiteral("2;%1;Nokta %1;0000C%2\n").arg(i).arg(i, 7, 16, QChar('0')).toUtf8();
        else if (withBadLines)
            file += broken->second;
    }
    // Without the bad lines the file is shorter, not repaired: 1000 - 5 = 995 data lines, the
    // count the import test expects.
    return file;
}

TEST_F(TomCommandTest, AnImportWithBadLinesStoresNothingAndNamesThem) {
    QFile file(home.path() + QStringLiteral("tanimlar.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(importFile(true));
    // Closing writes out what QFile still buffers; the program reads the file from another process
    // and could otherwise see part of it.
    file.close();

    const CliRun refused = tom({"--json", "import", file.fileName()});
    EXPECT_EQ(refused.exitCode, 1);
    const QJsonObject result = QJsonDocument::fromJson(refused.out.toUtf8()).object();
    EXPECT_EQ(result.value("stored").toInt(), 0);
    QList<int> lines;
    for (const QJsonValue& refusal : result.value("refusals").toArray())
        lines.append(refusal.toObject().value("line").toInt());
    // The header is line 1.
    EXPECT_EQ(lines, (QList<int>{101, 201, 301, 401, 501}));
    for (const int line : lines)
        EXPECT_TRUE(refused.err.contains(QStringLiteral("Satır %1: ").arg(line))) << line;
    // The 995 good lines are held back as well: one bad line is enough to stop the whole file.
    EXPECT_EQ(definitions(), 0);

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(importFile(false));
    file.close();
    // A dry run checks the file as the real import does and reports the same accepted count, but
    // stores nothing.
    const CliRun dry = tom({"import", file.fileName(), "--dry-run"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_EQ(dry.out, QStringLiteral("Kabul edilen: 995\nKaydedilen: 0\n"));
    EXPECT_EQ(definitions(), 0);
    // The same file again, now for real. Had the dry run left rows behind, their numbers would
    // already be taken here.
    const CliRun stored = tom({"import", file.fileName()});
    EXPECT_EQ(stored.exitCode, 0) << stored.err.toStdString();
    EXPECT_EQ(stored.out, QStringLiteral("Kabul edilen: 995\nKaydedilen: 995\n"));
    EXPECT_EQ(definitions(), 995);
}

} // namespace
