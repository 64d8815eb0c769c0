// `vardelon-cli tour` run as a separate program against a database made by
// init-db: a tour saved from the JSON that show prints reads back the same, a
// save replaces a tour, refused files change nothing and end with their exit
// codes, deletion needs --yes, and the audit takes a tour saved this way.
#include "StorageFixture.h"
#include "storage/FirebirdEnvironment.h"
#include "support/CliRunner.h"
#include "support/TempHome.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Two start times and three checkpoints in order, as the window's acceptance tour.
QJsonObject nightTour() {
    // The start times are deliberately not in ascending order, so sorting them would show.
    // Position 2 holds point 0, which needs no definition and is shown as YOK, and the null values
    // stand for limits that are not set. Points 11 and 12 must match the definitions made in
    // SetUp, and pointCount the length of "checkpoints".
    return QJsonObject{
        {"number", 3},
        {"name", "Gece Turu"},
        {"earlyStart", "00:10"},
        {"lateStart", "00:15"},
        {"earlyEnd", "00:00"},
        {"lateEnd", "00:00"},
        {"shortestPatrol", "00:00"},
        {"longestPatrol", "01:30"},
        {"fewestPoints", QJsonValue()},
        {"pointCount", 3},
        {"inOrder", true},
        {"startTimes", QJsonArray{"14:00", "08:00"}},
        {"checkpoints",
         QJsonArray{
             QJsonObject{
                 {"position", 1}, {"point", 11}, {"shortest", "00:00"}, {"longest", "00:30"}},
             QJsonObject{
                 {"position", 2}, {"point", 0}, {"shortest", "00:00"}, {"longest", "00:00"}},
             QJsonObject{{"position", 3},
                         {"point", 12},
                         {"shortest", "00:01"},
                         {"longest", QJsonValue()}}}}};
}

class TourCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        FirebirdEnvironment::prepare();
        ASSERT_EQ(runCli({QStringLiteral("init-db")}, home.path()).exitCode, 0);
        SideConnection side(mainDb());
        // Number 5 is a guard (TIP 1), while 11 and 12 are checkpoints (TIP 2). The refusal test
        // puts 5 into a tour to show that a number defined under another kind does not count as a
        // checkpoint.
        for (const char* sql : {"INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 5, 'Ayşe Işık')",
                                "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 11, 'Kapı')",
                                "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 12, 'Çatı')"})
            ASSERT_EQ(side.exec(QString::fromUtf8(sql)), QString()) << sql;
    }

    QString mainDb() const { return home.path() + QStringLiteral("Veri/Vardelon2_1.gdb"); }
    // Puts "tour" first, so options that are to stand before it, such as --yes in the deletion
    // test, have to go through runCli directly.
    CliRun tour(const QStringList& arguments) {
        return runCli(QStringList{QStringLiteral("tour")} + arguments, home.path());
    }
    // Writes `object` into a file of the home folder; its path.
    QString file(const QJsonObject& object, const char* name = "tur.json") {
        // Calls without a name write to the same tur.json and replace its content, so a path
        // returned earlier then leads to the newer tour.
        const QString path = home.path() + QLatin1String(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        // The local QFile is destroyed on return, which flushes and closes it before the caller
        // can hand the path to the program.
        out.write(QJsonDocument(object).toJson());
        return path;
    }
    // Every row of the tour tables as another client sees them.
    QString tables() {
        SideConnection side(mainDb());
        // Gives one line per row: the tour first, then its checkpoints, then its start times, as
        // in "3 Gece Turu 3" and "3:1:11". COALESCE is needed because joining a NULL name would
        // make the whole line NULL. With no tours the result is an empty string, which the
        // deletion test compares against.
        QStringList rows;
        for (const char* sql :
             {"SELECT TURNO || ' ' || COALESCE(AD, '') || ' ' || NMAX FROM TUR ORDER BY TURNO",
              "SELECT TURNO || ':' || SIRA || ':' || NOKTA FROM TUR1 ORDER BY TURNO, SIRA",
              "SELECT TURNO || '@' || SAAT FROM TUR2 ORDER BY TURNO, SIRA"})
            for (const QVariant& row : side.column(QString::fromUtf8(sql)))
                rows.append(row.toString());
        return rows.join(u'\n');
    }

    TempHome home;
};

TEST_F(TourCommandTest, ASavedTourShowsAsItWasWrittenAndSavesBackUnchanged) {
    const CliRun saved = tour({QStringLiteral("save"), file(nightTour())});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    const CliRun shown = tour({QStringLiteral("show"), QStringLiteral("3")});
    EXPECT_EQ(saved.out, shown.out) << "save prints the tour as show does";
    EXPECT_TRUE(shown.out.contains(QStringLiteral("Başlangıç saatleri: 14:00, 08:00\n")))
        << shown.out.toStdString();
    // Shows the three special values side by side: point 0 is named YOK, a limit of 00:00 is
    // printed as a time, and a null limit becomes "-".
    EXPECT_TRUE(shown.out.contains(QStringLiteral("  1. 11 Kapı  en az 00:00, en fazla 00:30\n"
                                                  "  2. 0 YOK  en az 00:00, en fazla 00:00\n"
                                                  "  3. 12 Çatı  en az 00:01, en fazla -\n")))
        << shown.out.toStdString();

    const CliRun json =
        tour({QStringLiteral("--json"), QStringLiteral("show"), QStringLiteral("3")});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    // The output of show is the saved object plus a "pointName" in each checkpoint. Object
    // comparison ignores the order of the keys but fails on any missing or additional one.
    QJsonObject expected = nightTour();
    QJsonArray named = expected.value("checkpoints").toArray();
    const char* names[] = {"Kapı", "YOK", "Çatı"};
    for (int i = 0; i < 3; ++i) {
        QJsonObject point = named[i].toObject();
        point.insert("pointName", QString::fromUtf8(names[i]));
        // toObject() returned a copy, so the changed checkpoint has to be put back into the array.
        named[i] = point;
    }
    expected.insert("checkpoints", named);
    EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8()).object(), expected);

    // What show prints is what save takes: the tour comes back the same.
    const QString before = tables();
    // The object now carries the "pointName" keys that show added. Save has to accept them,
    // although it refuses keys it does not know, as the "renk" case below shows.
    const CliRun again =
        tour({QStringLiteral("save"), file(QJsonDocument::fromJson(json.out.toUtf8()).object())});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_EQ(tour({QStringLiteral("--json"), QStringLiteral("show"), QStringLiteral("3")}).out,
              json.out);
    // Sections 0 to 3 are the tour's own row and its three checkpoint rows. The start times are
    // covered by the JSON comparison just above.
    EXPECT_EQ(tables().section(u'\n', 0, 3), before.section(u'\n', 0, 3));

    // Two saves under number 3 still leave one tour in the list.
    const CliRun listed = tour({QStringLiteral("list")});
    EXPECT_EQ(listed.out, QStringLiteral("3  Gece Turu  nokta: 3  sıralı: Evet\nTur Sayısı: 1\n"));
}

TEST_F(TourCommandTest, ASaveReplacesTheWholeTour) {
    ASSERT_EQ(tour({QStringLiteral("save"), file(nightTour())}).exitCode, 0);
    QJsonObject smaller = nightTour();
    // Has to shrink together with the checkpoint list, since a count that differs from it is
    // refused.
    smaller.insert("pointCount", 1);
    smaller.insert("startTimes", QJsonArray{"22:30"});
    // Position 4 did not exist in the first tour. A save that merely overwrote matching positions
    // would leave the old 1 to 3 in place, and the table comparison would show them. It also shows
    // that positions need not begin at 1.
    smaller.insert("checkpoints", QJsonArray{QJsonObject{{"position", 4},
                                                         {"point", 12},
                                                         {"shortest", QJsonValue()},
                                                         {"longest", QJsonValue()}}});
    const CliRun saved = tour({QStringLiteral("save"), file(smaller)});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    EXPECT_EQ(tables(), QStringLiteral("3 Gece Turu 1\n3:4:12\n3@22:30:00.0000"));
}

TEST_F(TourCommandTest, RefusedFilesChangeNothing) {
    ASSERT_EQ(tour({QStringLiteral("save"), file(nightTour())}).exitCode, 0);
    const QString before = tables();
    // Each case spoils one thing in an otherwise valid tour, so the message can be tied to that
    // change. The edits run from values that contradict each other or the definitions to keys and
    // types that make the file unreadable as a tour.
    const struct {
        const char* what;
        std::function<void(QJsonObject&)> change;
        const char* message;
    } cases[] = {
        {"count", [](QJsonObject& t) { t.insert("pointCount", 2); },
         "Turun nokta sayısı 2, ama 3 kontrol noktası verildi."},
        {"start without time",
         [](QJsonObject& t) {
             t.insert("startTimes", QJsonArray{"14:00", QJsonValue()});
         },
         "Devriye başlangıç saati boş bırakılamaz: saati yazın ya da satırı silin."},
        {"a guard as checkpoint",
         [](QJsonObject& t) {
             QJsonArray points = t.value("checkpoints").toArray();
             QJsonObject point = points[1].toObject();
             // Replaces the allowed 0 at position 2 with the guard's number, hence the "2. sıra"
             // in the expected message.
             point.insert("point", 5);
             points[1] = point;
             t.insert("checkpoints", points);
         },
         "5 numaralı kontrol noktası tanımlı değil (2. sıra)."},
        {"missing key", [](QJsonObject& t) { t.remove("inOrder"); },
         "Dosyadaki tur okunamadı: 'inOrder' alanı eksik."},
        {"unknown key", [](QJsonObject& t) { t.insert("renk", "mavi"); },
         "Dosyadaki tur okunamadı: 'renk' alanı bilinmiyor."},
        {"bad time", [](QJsonObject& t) { t.insert("lateStart", "25:00"); },
         "Dosyadaki tur okunamadı: 'lateStart' ss:dd biçiminde bir saat olmalıdır."},
        {"text number", [](QJsonObject& t) { t.insert("number", "3"); },
         "Dosyadaki tur okunamadı: 'number' bir tam sayı olmalıdır."},
        {"number out of range", [](QJsonObject& t) { t.insert("number", 40000); },
         "Tur numarası 0 ile 32767 arasında olmalıdır (40000 yazıldı)."},
    };
    for (const auto& c : cases) {
        QJsonObject changed = nightTour();
        // Every refused tour also carries a new name, so a save that wrote the tour row before
        // finding the fault would show up in tables(), even where the fault lies in another part.
        changed.insert("name", "Değişti");
        c.change(changed);
        const CliRun run = tour({QStringLiteral("save"), file(changed)});
        EXPECT_EQ(run.exitCode, 1) << c.what;
        // Compares the whole of stderr and not a part of it, so a second message or an additional
        // line would fail the case.
        EXPECT_EQ(run.err.trimmed(), QString::fromUtf8(c.message)) << c.what;
        EXPECT_TRUE(run.out.isEmpty()) << c.what;
        EXPECT_EQ(tables(), before) << c.what;
    }

    QFile broken(home.path() + QStringLiteral("bozuk.json"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Cut off in the middle of an object. The file can be opened but not parsed, which ends with
    // 1, unlike the missing file below.
    broken.write("{\"number\": 3,");
    broken.close();
    EXPECT_EQ(tour({QStringLiteral("save"), broken.fileName()}).exitCode, 1);
    // Not a file to read at all: the command line is wrong.
    EXPECT_EQ(tour({QStringLiteral("save"), home.path() + QStringLiteral("yok.json")}).exitCode, 2);
    EXPECT_EQ(tour({QStringLiteral("save")}).exitCode, 2);
    // One comparison is enough for the three commands above: if any of them had written something,
    // it would still be visible here.
    EXPECT_EQ(tables(), before);
}

TEST_F(TourCommandTest, DeletionNeedsYesAndTakesTheWholeTour) {
    ASSERT_EQ(tour({QStringLiteral("save"), file(nightTour())}).exitCode, 0);
    const QString before = tables();
    // No --yes, so the question is printed to stderr and counts as declined; the tables must be as
    // before.
    const CliRun refused = tour({QStringLiteral("delete"), QStringLiteral("3")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Bu Turu silmeyi seçtiniz!!!")))
        << refused.err.toStdString();
    EXPECT_EQ(tables(), before);

    const CliRun deleted =
        runCli({QStringLiteral("--json"), QStringLiteral("--yes"), QStringLiteral("tour"),
                QStringLiteral("delete"), QStringLiteral("3")},
               home.path());
    ASSERT_EQ(deleted.exitCode, 0) << deleted.err.toStdString();
    // The deleted tour is printed in full, so its content can still be read from the output once
    // the rows are gone. The start times keep their saved order.
    const QJsonObject gone =
        QJsonDocument::fromJson(deleted.out.toUtf8()).object().value("deleted").toObject();
    EXPECT_EQ(gone.value("startTimes").toArray(), (QJsonArray{"14:00", "08:00"}));
    // Empty means that the rows of TUR, TUR1 and TUR2 are gone together; leftover checkpoints or
    // start times would appear as lines of their own.
    EXPECT_EQ(tables(), QString());
    // The tour no longer exists, so this fails even with --yes, and the message names the missing
    // number instead of asking the question.
    const CliRun missing = runCli({QStringLiteral("--yes"), QStringLiteral("tour"),
                                   QStringLiteral("delete"), QStringLiteral("3")},
                                  home.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err.trimmed(), QStringLiteral("3 numaralı tur tanımlı değil."));
}

TEST_F(TourCommandTest, TheAuditTakesASavedTour) {
    ASSERT_EQ(tour({QStringLiteral("save"), file(nightTour())}).exitCode, 0);
    // This year's record tables are the ones init-db made.
    const QString today = QDate::currentDate().toString(u"dd.MM.yyyy");
    // Both ends of the range are today, which keeps the audit within the current year. No records
    // are downloaded in this test, so the audit has to manage with a day that has none.
    const CliRun audit = runCli({QStringLiteral("--json"), QStringLiteral("audit"),
                                 QStringLiteral("--tour"), QStringLiteral("3"),
                                 QStringLiteral("--from"), today, QStringLiteral("--to"), today},
                                home.path());
    EXPECT_EQ(audit.exitCode, 0) << audit.err.toStdString();
    // fromJson() gives a null document for text it cannot parse. The check is that the output is
    // valid JSON; what the audit found is not examined.
    EXPECT_FALSE(QJsonDocument::fromJson(audit.out.toUtf8()).isNull()) << audit.out.toStdString();
}

} // namespace
