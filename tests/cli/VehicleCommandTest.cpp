// `vardelon-cli vehicle` run as a separate program against a database made by
// init-db: movements added and completed, listed with their directions and
// distances, deleted after the question, what another client then sees, and the
// refusals with their exit codes and messages.
#include "StorageFixture.h"
#include "storage/FirebirdEnvironment.h"
#include "support/CliRunner.h"
#include "support/TempHome.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Each test runs the program as separate processes in its own home folder, on a database that
// init-db builds there. SideConnection goes to the same file directly: it stores the rows the
// commands depend on and later shows what was really committed.
class VehicleCommandTest : public ::testing::Test {
protected:
    // init-db has to run first, because the side connection opens the file it creates. The rows
    // define vehicle 3, driver 4 and route 2. Number 1 exists only with TIP 1, not with the TIP 4
    // of vehicle 3, which is why the refusal test can expect "movements 1" to find no such
    // vehicle.
    void SetUp() override {
        FirebirdEnvironment::prepare();
        ASSERT_EQ(runCli({QStringLiteral("init-db")}, home.path()).exitCode, 0);
        SideConnection side(mainDb());
        for (const char* sql : {"INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (4, 3, '34 VR 01')",
                                "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 1, 'Ali Bekçi')",
                                "INSERT INTO SOFOR (SNO, AD) VALUES (4, 'Ahmet Şahin')",
                                "INSERT INTO GUZERGAH (GNO, AD) VALUES (2, 'Çorlu')"})
            ASSERT_EQ(side.exec(QString::fromUtf8(sql)), QString());
    }

    QString mainDb() const { return home.path() + QStringLiteral("Veri/Vardelon2_1.gdb"); }
    // A time of this year (the movements live in this year's table).
    static QString at(const char* time) {
        // The day is fixed at 1 March, so only the time of day orders the movements: in 2025,
        // at("08:00:00") gives "01.03.2025 08:00:00".
        return QStringLiteral("01.03.%1 %2").arg(QDate::currentDate().year()).arg(time);
    }

    CliRun vehicle(const QStringList& arguments) {
        return runCli(QStringList{QStringLiteral("vehicle")} + arguments, home.path());
    }
    // Runs the command with --json, placed before the command name, and returns the printed
    // object. A nonzero exit marks the test as failed but does not stop it; output that is not
    // JSON then becomes an empty object, so later checks see missing values.
    QJsonObject json(const QStringList& arguments) {
        const CliRun run =
            runCli(QStringList{QStringLiteral("--json"), QStringLiteral("vehicle")} + arguments,
                   home.path());
        EXPECT_EQ(run.exitCode, 0)
            << arguments.join(' ').toStdString() << ": " << run.err.toStdString();
        return QJsonDocument::fromJson(run.out.toUtf8()).object();
    }
    // A field of every movement the list prints, as text ("-" for null).
    QStringList listed(const char* field) {
        QStringList values;
        // Every call starts the program again and asks for vehicle 3, so the values come from the
        // database and not from an earlier answer.
        for (const QJsonValue movement : json({QStringLiteral("movements"), QStringLiteral("3")})
                                             .value("movements")
                                             .toArray()) {
            const QJsonValue value = movement.toObject().value(QLatin1String(field));
            // Numbers become text here, so a distance of 60 is compared as "60". A field name that
            // is absent from the JSON is undefined, not null, and gives an empty string instead of
            // "-".
            values.append(value.isNull() ? QStringLiteral("-") : value.toVariant().toString());
        }
        return values;
    }

    TempHome home;
};

TEST_F(VehicleCommandTest, MovementsAreAddedCompletedAndListedWithDirectionsAndDistances) {
    QJsonObject set = json(
        {"set-movement", "3", at("08:00:00"), "--km", "15200", "--driver", "4", "--route", "2"});
    EXPECT_TRUE(set.value("created").toBool());
    EXPECT_EQ(set.value("movement").toObject().value("yon").toString(), QStringLiteral("Çıkış"));
    // No direction is passed in; the program works it out from the order in time. The distance
    // comes from the movement before: 15260 - 15200 = 60.
    json({"set-movement", "3", at("12:00:00"), "--km", "15260"});
    json({"set-movement", "3", at("17:00:00")});
    // The same vehicle and time name the existing movement, so this updates it. Only the driver is
    // given, and the stored 15260 km must survive.
    set = json({"set-movement", "3", at("12:00:00"), "--driver", "4"});
    EXPECT_FALSE(set.value("created").toBool()) << "the 12:00 movement was there";
    EXPECT_EQ(set.value("movement").toObject().value("KM1").toInt(), 15260) << "kept";

    EXPECT_EQ(listed("yon"), (QStringList{"Çıkış", "Giriş", "Çıkış"}));
    // The first movement has none before it and the third has no km reading, so both distances are
    // null.
    EXPECT_EQ(listed("farkKm"), (QStringList{"-", "60", "-"}));
    EXPECT_EQ(listed("driver"), (QStringList{"Ahmet Şahin", "Ahmet Şahin", "-"}));
    EXPECT_EQ(listed("route"), (QStringList{"Çorlu", "-", "-"}));

    const CliRun text = vehicle({"movements", "3"});
    EXPECT_EQ(text.exitCode, 0);
    // The text listing shows the direction, the time, then the driver's number and name.
    EXPECT_TRUE(text.out.contains(QStringLiteral("Giriş  %1  4 Ahmet Şahin").arg(at("12:00:00"))))
        << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Hareket Sayısı: 3"))) << text.out.toStdString();

    // Committed: another client sees the directions.
    EXPECT_EQ(
        SideConnection(mainDb()).column(
            QStringLiteral("SELECT YON FROM AR%1 ORDER BY ZAMAN").arg(QDate::currentDate().year())),
        (QVariantList{1, 0, 1}));
}

TEST_F(VehicleCommandTest, DeletingAsksFirstAndRenumbersTheRest) {
    for (const char* time : {"08:00:00", "12:00:00", "17:00:00"})
        json({"set-movement", "3", at(time)});

    // Without --yes the run ends with code 1, the question appears on the error stream, and all
    // three movements must still be listed.
    const CliRun refused = vehicle({"delete-movement", "3", at("08:00:00")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(
        refused.err.contains(QStringLiteral("Bu kaydı silmek istediğinizden emin misiniz?")))
        << refused.err.toStdString();
    EXPECT_EQ(listed("yon").size(), 3);

    const CliRun deleted =
        runCli({"--yes", "vehicle", "delete-movement", "3", at("08:00:00")}, home.path());
    EXPECT_EQ(deleted.exitCode, 0) << deleted.err.toStdString();
    EXPECT_EQ(listed("zaman"), (QStringList{at("12:00:00"), at("17:00:00")}));
    // With 08:00 gone, 12:00 is the first movement and turns from Giriş to Çıkış, and 17:00 turns
    // from Çıkış to Giriş.
    EXPECT_EQ(listed("yon"), (QStringList{"Çıkış", "Giriş"}));

    // Deleting the same time again shows that a movement that is not there is an error even with
    // --yes.
    const CliRun missing =
        runCli({"--yes", "vehicle", "delete-movement", "3", at("08:00:00")}, home.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err.trimmed(),
              QStringLiteral("3 numaralı aracın %1 zamanlı hareketi yok.").arg(at("08:00:00")));
}

TEST_F(VehicleCommandTest, RefusalsSayWhyWithTheirExitCodes) {
    // Code 2 is for arguments that are wrong in themselves: unknown words, missing numbers, bad
    // dates or values out of range. Code 1 is for well-formed requests the database cannot meet,
    // such as an undefined driver or a year without a table. Those set-movement cases use this
    // year's date, so the driver or route is the reason for the refusal.
    const struct {
        QStringList arguments;
        int exitCode;
        QString error;
    } cases[] = {
        {{"yap"}, 2, "Bilinmeyen işlem: 'yap' (movements|set-movement|delete-movement)."},
        {{"movements"}, 2, "Araç numarası verilmeli."},
        {{"movements", "3", "--km", "5"}, 2, "vehicle movements bu seçeneği almaz: --km"},
        {{"movements", "0"}, 2, "Araç No 1 ile 16777216 arasında olmalı: 0"},
        {{"movements", "3", "--year", "20x"}, 2, "Yıl bir tam sayı olmalıdır ('20x' yazıldı)."},
        {{"set-movement", "3", "01.03.2024"},
         2,
         "Hareketin zamanı gg.aa.yyyy ss:dd:ss biçiminde gerçek bir tarih ve saat olmalı: "
         "01.03.2024"},
        {{"set-movement", "3", "01.03.2024 10:00:00", "--km=-5"},
         2,
         "Km. 0 ile 16777216 arasında olmalı: -5"},
        {{"set-movement", "3", "01.03.2024 10:00:00", "--driver", "40000"},
         2,
         "Şoför No 0 ile 32767 arasında olmalı: 40000"},
        {{"movements", "1"}, 1, "1 numaralı araç tanımlı değil."},
        {{"movements", "3", "--year", "2001"},
         1,
         "AR2001 tablosu yok: o yılın araç hareketleri tutulmamış."},
        {{"set-movement", "3", at("10:00:00"), "--driver", "9"},
         1,
         "9 numaralı şoför tanımlı değil."},
        {{"set-movement", "3", at("10:00:00"), "--route", "9"},
         1,
         "9 numaralı güzergah tanımlı değil."},
    };
    for (const auto& c : cases) {
        const CliRun run = vehicle(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.trimmed(), c.error) << c.arguments.join(' ').toStdString();
        // A refusal goes to the error stream alone, so a script reading the normal output gets
        // nothing.
        EXPECT_EQ(run.out, QString()) << c.arguments.join(' ').toStdString();
    }
    // Several cases were set-movement calls for vehicle 3; an empty list proves that none of them
    // left a row behind.
    EXPECT_EQ(listed("zaman"), QStringList()) << "nothing was stored";
}

} // namespace
