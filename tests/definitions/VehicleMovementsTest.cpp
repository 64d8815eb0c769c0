// A vehicle's movements: the direction texts and the arrivals' distances as
// plain rules, then on a real database the edits with their renumbering, the
// vehicle list of the vehicle window and its movement view over datasets. The
// operations tests' database holds vehicle 3 ("34 VR 01"), guard 1 and
// checkpoint 7.
#include "OperationsFixture.h"

#include "core/AppError.h"
#include "definitions/VehicleList.h"
#include "definitions/VehicleMovementTexts.h"
#include "definitions/VehicleMovementView.h"
#include "definitions/VehicleMovements.h"
#include "storage/Dataset.h"
#include "storage/TFrZData.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using Reading = VehicleMovementTexts::Reading;

constexpr double Vehicle = 3;

QDateTime at(int hour, int minute = 0) {
    return QDateTime(QDate(2014, 6, 15), QTime(hour, minute));
}

// "-" for an empty distance.
QStringList distanceTexts(const QList<std::optional<qint64>>& distances) {
    QStringList texts;
    for (const std::optional<qint64>& distance : distances)
        texts.append(distance ? QString::number(*distance) : QStringLiteral("-"));
    return texts;
}

TEST(VehicleMovementTextsTest, DirectionTexts) {
    // 2 reads like 1 and an empty YON like 0, which is why a movement that was never numbered
    // shows as Giriş.
    const struct {
        QVariant yon;
        QString text;
    } cases[] = {
        {1, QStringLiteral("Çıkış")},
        {0, QStringLiteral("Giriş")},
        {2, QStringLiteral("Çıkış")},
        {QVariant(), QStringLiteral("Giriş")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VehicleMovementTexts::YonStr(c.yon), c.text) << c.yon.toString().toStdString();
}

// Each arrival's distance comes from the latest departure before it in ZAMAN
// order, and from nothing else.
TEST(VehicleMovementTextsTest, EachArrivalMeasuresFromTheDepartureBeforeIt) {
    const QVariant none;
    // A distance is the arrival's reading minus that of the departure before it: 15260 - 15200 =
    // 60. A departure stays in force for several arrivals, so 150 and 170 after 100 give 50 and
    // 70. A later departure replaces it even without a reading, so 300 has nothing to be measured
    // from.
    const struct {
        const char* name;
        QList<Reading> movements;
        QStringList distances;
    } cases[] = {
        {"departure then arrival", {{1, 15200}, {0, 15260}}, {"-", "60"}},
        {"departure without a reading", {{1, none}, {0, 15260}}, {"-", "-"}},
        {"arrival without a reading", {{1, 15200}, {0, none}}, {"-", "-"}},
        {"two trips", {{1, 100}, {0, 150}, {1, 200}, {0, 260}}, {"-", "50", "-", "60"}},
        {"an earlier departure does not stand in for one without a reading",
         {{1, 100}, {0, 150}, {1, none}, {0, 300}},
         {"-", "50", "-", "-"}},
        {"an arrival first", {{0, 50}, {1, 60}}, {"-", "-"}},
        {"two arrivals after one departure", {{1, 100}, {0, 150}, {0, 170}}, {"-", "50", "70"}},
        {"readings rounded to whole kilometres", {{1, 100.4}, {0, 160.6}}, {"-", "61"}},
    };
    // The last case tells the order of rounding: 100.4 and 160.6 become 100 and 161 first, giving
    // 61, where rounding the difference 60.2 would give 60.
    for (const auto& c : cases)
        EXPECT_EQ(distanceTexts(VehicleMovementTexts::FarkKm(c.movements)), c.distances) << c.name;
}

// Driver 4 and route 2 are added so that a change can name them; COUNT_WRITES reveals updates that
// leave the directions looking the same.
class VehicleMovementsTest : public OperationsTest {
protected:
    void SetUp() override {
        OperationsTest::SetUp();
        execMain(QStringLiteral("INSERT INTO SOFOR (SNO, AD) VALUES (4, 'Ahmet Şahin')"));
        execMain(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (2, 'Çorlu')"));
        // Every write of a movement counts itself in EDIT, which the program
        // leaves alone: a row never written keeps it empty.
        execMain(QStringLiteral("CREATE TRIGGER COUNT_WRITES FOR %1 BEFORE UPDATE AS "
                                "BEGIN NEW.EDIT = COALESCE(OLD.EDIT, 0) + 1; END")
                     .arg(CurrentArTable));
    }

    VehicleMovements movements() { return VehicleMovements(data().ZCon(), CurrentArTable); }

    void add(const QList<int>& hours) {
        VehicleMovements rules = movements();
        for (const int hour : hours)
            rules.set(Vehicle, at(hour), {});
        data().commitMain();
    }

    // "hh:mm Çıkış" per movement of the vehicle, in ZAMAN order.
    QStringList directions() {
        QStringList texts;
        for (const VehicleMovement& m : movements().read(Vehicle))
            texts.append(m.zaman.toString(QStringLiteral("HH:mm ")) +
                         VehicleMovementTexts::YonStr(m.yon));
        return texts;
    }

    // How often each movement was written since it was added.
    QStringList writes() {
        QStringList counts;
        for (const QVariant& value :
             mainColumn(QStringLiteral("SELECT EDIT FROM %1 ORDER BY ZAMAN").arg(CurrentArTable)))
            counts.append(value.isNull() ? QStringLiteral("0") : value.toString());
        return counts;
    }
};

TEST_F(VehicleMovementsTest, DirectionsAlternateFromTheEarliestAndFollowDeletionsAndInserts) {
    add({8, 12, 17});
    EXPECT_EQ(directions(), (QStringList{"08:00 Çıkış", "12:00 Giriş", "17:00 Çıkış"}));

    VehicleMovements rules = movements();
    EXPECT_TRUE(rules.remove(Vehicle, at(8)));
    EXPECT_EQ(directions(), (QStringList{"12:00 Çıkış", "17:00 Giriş"}));
    EXPECT_FALSE(rules.remove(Vehicle, at(8))) << "nothing left at 08:00";

    // The time is the key: set creates a movement where the vehicle has none at 06:00 and changes
    // it where one exists. Created ahead of the others, it flips both.
    EXPECT_EQ(rules.set(Vehicle, at(6), {}), VehicleMovements::Outcome::Created);
    EXPECT_EQ(directions(), (QStringList{"06:00 Çıkış", "12:00 Giriş", "17:00 Çıkış"}));
}

TEST_F(VehicleMovementsTest, RenumberingWritesOnlyTheRowsWhoseDirectionChanges) {
    add({8, 12, 17});
    const QStringList before = writes();
    EXPECT_EQ(movements().renumber(Vehicle), 0);
    EXPECT_EQ(writes(), before);

    // A later movement changes no earlier one: only its own empty YON is set.
    movements().set(Vehicle, at(20), {});
    EXPECT_EQ(writes(), before + QStringList{"1"});

    // Deleting the first flips every later one, each written once more.
    const QStringList flipped = writes();
    movements().remove(Vehicle, at(8));
    // Four rows stood here; mid(1) drops the count of the deleted one, and the other three go up
    // by one each. Rows added in ascending order have 1 so far, so this ends at 2, 2, 2.
    QStringList expected = flipped.mid(1);
    for (QString& count : expected)
        count = QString::number(count.toInt() + 1);
    EXPECT_EQ(writes(), expected);
}

TEST_F(VehicleMovementsTest, SettingChangesOnlyWhatIsGivenAndReadsTheNames) {
    add({8});
    VehicleMovements rules = movements();
    // The members of a change are driver, route and reading, and an empty one means leave as it
    // is. The second call names the reading alone, so driver 4 and route 2 must survive it.
    EXPECT_EQ(rules.set(Vehicle, at(8), {4, 2, std::nullopt}), VehicleMovements::Outcome::Changed);
    EXPECT_EQ(rules.set(Vehicle, at(8), {std::nullopt, std::nullopt, 15200}),
              VehicleMovements::Outcome::Changed);

    const QList<VehicleMovement> read = rules.read(Vehicle);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].driver.toInt(), 4);
    EXPECT_EQ(read[0].driverName, QStringLiteral("Ahmet Şahin"));
    EXPECT_EQ(read[0].route.toInt(), 2);
    EXPECT_EQ(read[0].routeName, QStringLiteral("Çorlu"));
    EXPECT_EQ(read[0].km1.toDouble(), 15200);
    EXPECT_EQ(read[0].yon.toInt(), 1);
}

TEST_F(VehicleMovementsTest, RefusesWhatTheWindowCouldNotChoose) {
    // Guard 1 exists as a definition but is no vehicle, so the number alone does not qualify.
    // 16777216 is 2 to the 24th, up to where a single-precision FLOAT holds each whole number;
    // 16777217 would be stored as 16777216.
    const struct {
        const char* name;
        double sicil;
        VehicleMovements::Change change;
        QString error;
    } cases[] = {
        {"a guard's number", 1, {}, QStringLiteral("1 numaralı araç tanımlı değil.")},
        {"no definition", 99, {}, QStringLiteral("99 numaralı araç tanımlı değil.")},
        {"unknown driver",
         Vehicle,
         {5, std::nullopt, std::nullopt},
         QStringLiteral("5 numaralı şoför tanımlı değil.")},
        {"unknown route",
         Vehicle,
         {std::nullopt, 3, std::nullopt},
         QStringLiteral("3 numaralı güzergah tanımlı değil.")},
        {"negative reading",
         Vehicle,
         {std::nullopt, std::nullopt, -1},
         QStringLiteral("Km. 0 ile 16777216 arasında olmalı.")},
        {"reading a FLOAT cannot hold",
         Vehicle,
         {std::nullopt, std::nullopt, 16777217},
         QStringLiteral("Km. 0 ile 16777216 arasında olmalı.")},
    };
    for (const auto& c : cases) {
        try {
            movements().set(c.sicil, at(8), c.change);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), c.error) << c.name;
        }
    }
    // 08:00 was free in all six cases, so a movement created before its check failed would show up
    // here.
    EXPECT_TRUE(movements().read(Vehicle).isEmpty());
}

// A change whose renumbering fails is taken back with it; work done before it
// in the same transaction stays.
TEST_F(VehicleMovementsTest, AChangeAndItsRenumberingStayTogether) {
    add({8, 12});
    execMain(QStringLiteral("CREATE EXCEPTION NO_TURNS 'yön değişmez'"));
    // Refuses a changed YON. IS DISTINCT FROM also treats null to 1 as a change, so numbering a
    // new row fails too. POSITION 1 puts it after COUNT_WRITES, which has the default position 0.
    execMain(QStringLiteral("CREATE TRIGGER REFUSE_TURNS FOR %1 BEFORE UPDATE POSITION 1 AS "
                            "BEGIN IF (OLD.YON IS DISTINCT FROM NEW.YON) THEN EXCEPTION "
                            "NO_TURNS; END")
                 .arg(CurrentArTable));
    // Left uncommitted on the movements' connection. Were a failed change to roll back the whole
    // transaction rather than its own part, this row would vanish and the count at the end would
    // be 0.
    QSqlQuery before(data().ZCon());
    ASSERT_TRUE(before.exec(QStringLiteral("INSERT INTO GUZERGAH (GNO, AD) VALUES (9, 'Ek')")));

    // Both calls have written before they fail: one has inserted 06:00, the other deleted 08:00,
    // and the renumbering that follows is what the trigger stops.
    EXPECT_THROW(movements().set(Vehicle, at(6), {}), AppError);
    EXPECT_THROW(movements().remove(Vehicle, at(8)), AppError);
    EXPECT_EQ(directions(), (QStringList{"08:00 Çıkış", "12:00 Giriş"}));
    EXPECT_EQ(mainColumn(QStringLiteral("SELECT COUNT(*) FROM GUZERGAH WHERE GNO = 9")).value(0),
              1);
}

class VehicleWindowDatasetsTest : public VehicleMovementsTest {
protected:
    void SetUp() override {
        VehicleMovementsTest::SetUp();
        execMain(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (4, 5, '34 VR 05')"));
        list = std::make_unique<VehicleList>(vehicles, data());
        shown.setTableName(CurrentArTable);
        view = std::make_unique<VehicleMovementView>(shown, *list);
    }

    // "Yön FarkKm" per row shown, "-" for an empty distance.
    QStringList rowsShown() const {
        QStringList rows;
        for (int row = 0; row < shown.recordCount(); ++row) {
            const QVariant km = shown.value(row, VehicleMovementView::FarkKmField);
            rows.append(shown.value(row, VehicleMovementView::YonStrField).toString() + u' ' +
                        (km.isNull() ? QStringLiteral("-") : km.toString()));
        }
        return rows;
    }

    // The datasets are declared ahead of list and view, which refer to them. Members are destroyed
    // in reverse order, so the view and then the list go while the datasets still exist.
    Dataset vehicles{Dataset::Kind::Table};
    Dataset shown{Dataset::Kind::Table};
    std::unique_ptr<VehicleList> list;
    std::unique_ptr<VehicleMovementView> view;
};

TEST_F(VehicleWindowDatasetsTest, TheListHoldsVehiclesAndAVehicleAddedToItIsOne) {
    vehicles.open();
    ASSERT_EQ(vehicles.recordCount(), 2);
    // Number first, then TIP, and both must match. A move that fails leaves the current row where
    // it was, on 5.
    EXPECT_TRUE(list->moveTo(5, 4));
    EXPECT_EQ(*list->currentSicil(), 5);
    EXPECT_FALSE(list->moveTo(1, 1)) << "a guard is not in the list";
    EXPECT_FALSE(list->moveTo(7, 4)) << "no vehicle 7";
    EXPECT_EQ(*list->currentSicil(), 5);

    // Posted with no field filled in: TIP, SICIL and AD come from the list. The number is 8
    // because checkpoint 7 has the largest SICIL among the definitions; counting from the vehicles
    // 3 and 5 would give 6.
    vehicles.append();
    vehicles.post();
    EXPECT_EQ(mainColumn(QStringLiteral("SELECT TIP || ' ' || CAST(SICIL AS INTEGER) || ' ' || AD "
                                        "FROM TANIMLAR "
                                        "WHERE SICIL = 8")),
              QVariantList{QStringLiteral("4 8 Araç 8")});
    EXPECT_EQ(vehicles.recordCount(), 3);
}

TEST_F(VehicleWindowDatasetsTest, TheGridShowsDirectionsAndDistancesOfTheCurrentVehicle) {
    // The 17:00 arrival shows no distance despite its 15300, because the 13:00 departure before it
    // has no reading.
    movements().set(Vehicle, at(8), {std::nullopt, std::nullopt, 15200});
    movements().set(Vehicle, at(12), {std::nullopt, std::nullopt, 15260});
    movements().set(Vehicle, at(13), {});
    movements().set(Vehicle, at(17), {std::nullopt, std::nullopt, 15300});
    execMain(QStringLiteral("INSERT INTO %1 (SICIL, ZAMAN) VALUES (5, ?)").arg(CurrentArTable),
             {at(9)});
    shown.open();
    vehicles.open();
    ASSERT_TRUE(list->moveTo(3, 4));
    EXPECT_EQ(rowsShown(), (QStringList{"Çıkış -", "Giriş 60", "Çıkış -", "Giriş -"}));

    // A reading typed on the arrival shows at once.
    shown.setRecNo(1);
    shown.setFieldValue(QStringLiteral("KM1"), 15290);
    EXPECT_EQ(rowsShown().value(1), QStringLiteral("Giriş 90"));
    shown.post();

    // A movement added in the grid belongs to the current vehicle; deleting the
    // first turns the others round once they are renumbered.
    shown.append();
    shown.setFieldValue(QStringLiteral("ZAMAN"), at(6));
    shown.post();
    // 06:00 goes from empty to departure and the four behind it flip, 5 rows in all. No distance
    // is left: the 08:00 arrival follows a departure without a reading, and the 13:00 arrival has
    // none itself.
    EXPECT_EQ(view->renumber(), 5);
    EXPECT_EQ(rowsShown(), (QStringList{"Çıkış -", "Giriş -", "Çıkış -", "Giriş -", "Çıkış -"}));
    // Lands on the second row, 08:00. The 12:00 movement becomes an arrival behind 06:00, which
    // has no reading, so its 15290 yields no distance.
    shown.first();
    shown.next();
    ASSERT_TRUE(shown.remove());
    view->renumber();
    EXPECT_EQ(rowsShown(), (QStringList{"Çıkış -", "Giriş -", "Çıkış -", "Giriş -"}));

    ASSERT_TRUE(list->moveTo(5, 4));
    EXPECT_EQ(rowsShown(), (QStringList{"Giriş -"})) << "not renumbered until asked";
    // The row was inserted with an empty YON, hence Giriş above; as the vehicle's one movement it
    // becomes a departure.
    view->renumber();
    EXPECT_EQ(rowsShown(), (QStringList{"Çıkış -"}));
}

} // namespace
