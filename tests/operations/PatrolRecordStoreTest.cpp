// Storing records in the year's tables, on plain records: what a repeated run
// finds already stored, and that an error keeps none of a run's rows.
#include "OperationsFixture.h"

#include "core/AppError.h"
#include "definitions/DefinitionIndex.h"
#include "operations/PatrolRecordStore.h"
#include "storage/FirebirdLockWait.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

QDateTime at(int hour, int minute, int second) {
    return QDateTime(QDate(2014, 6, 14), QTime(hour, minute, second));
}

class PatrolRecordStoreTest : public OperationsTest {
protected:
    PatrolStoreResult store(const QList<PatrolRecord>& records, int probeNumber = 5) {
        return PatrolRecordStore(data(), prompt).store(records, probeNumber);
    }
};

TEST_F(PatrolRecordStoreTest, RowsOfAnEarlierRunAreTakenOnceEach) {
    const PatrolRecord guard = usbRecord(at(8, 0, 0), GuardTom);
    const PatrolRecord checkpoint = usbRecord(at(8, 1, 0), CheckpointTom);
    const PatrolRecord metal = usbRecord(at(8, 2, 0), CheckpointTom, 0x20);
    const PatrolRecord vehicle = usbRecord(at(8, 3, 0), VehicleTom);
    const PatrolStoreResult first = store({guard, checkpoint, metal, vehicle});
    EXPECT_EQ(first.stored, 3);
    EXPECT_EQ(first.vehicleMovements, 1);

    // The same records again, one new one, and a second touch in the guard's
    // second: only one such row existed, so the second touch is a new row.
    const PatrolRecord later = usbRecord(at(9, 0, 0), GuardTom);
    const PatrolStoreResult second = store({guard, guard, checkpoint, metal, vehicle, later});
    EXPECT_EQ(second.alreadyStored, 4);
    EXPECT_EQ(second.stored, 2);
    EXPECT_EQ(second.vehicleMovements, 0);
    EXPECT_EQ(second.skipped, 0);
    EXPECT_EQ(patrolRows(), QStringList({"1 1 14.06.2014 08:00:00", "1 1 14.06.2014 08:00:00",
                                         "2 7 14.06.2014 08:01:00", "32 - 14.06.2014 08:02:00",
                                         "1 1 14.06.2014 09:00:00"}));

    // Another probe's reads at the same moments are its own rows.
    const PatrolStoreResult other = store({guard, vehicle}, 6);
    EXPECT_EQ(other.alreadyStored, 0);
    EXPECT_EQ(other.stored, 1);
    EXPECT_EQ(other.skipped, 1) << "AR keeps one movement of a vehicle per second";
    EXPECT_EQ(
        mainColumn(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KALEMNO = 6").arg(CurrentDeTable)),
        QVariantList({1}));
}

TEST_F(PatrolRecordStoreTest, ImpossibleDatesAreSkippedAndTheProgressIsShown) {
    QByteArray dayZero = usbRecord(at(8, 0, 0), GuardTom).raw();
    dayZero[0] = 0;
    const PatrolStoreResult result =
        store({PatrolRecord(ProbeKind::Usb, dayZero), usbRecord(at(8, 1, 0), EventTom),
               usbRecord(at(8, 2, 0), UndefinedTom)});
    EXPECT_EQ(result.stored, 1);
    EXPECT_EQ(result.skipped, 2);
    EXPECT_EQ(patrolRows(), QStringList({"3 2 14.06.2014 08:01:00"}));
    EXPECT_EQ(prompt.progressSteps,
              (QList<QPair<QString, int>>{{"Kayıtlar Yazılıyor: 1 / 3", 33},
                                          {"Kayıtlar Yazılıyor: 2 / 3", 66},
                                          {"Kayıtlar Yazılıyor: 3 / 3", 100}}));
}

// Renumbering the vehicle's directions fails after every row was written: the
// run keeps none of them, and once the fault is gone the same records go in.
TEST_F(PatrolRecordStoreTest, AnErrorKeepsNoneOfTheRunsRows) {
    execMain(QStringLiteral("CREATE EXCEPTION YON_KILITLI 'YON kilitli'"));
    execMain(QStringLiteral("CREATE TRIGGER YON_KILIT FOR %1 BEFORE UPDATE AS "
                            "BEGIN EXCEPTION YON_KILITLI; END")
                 .arg(CurrentArTable));
    const QList<PatrolRecord> records = {usbRecord(at(8, 0, 0), GuardTom),
                                         usbRecord(at(8, 1, 0), VehicleTom)};
    try {
        store(records);
        FAIL() << "the failing update should have been reported";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("YON kilitli")))
            << error.message().toStdString();
    }
    SideConnection side(mainDbPath());
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(CurrentDeTable)), 0);
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(CurrentArTable)), 0);
    EXPECT_EQ(rowCount(CurrentDeTable), 0);

    execMain(QStringLiteral("DROP TRIGGER YON_KILIT"));
    const PatrolStoreResult result = store(records);
    EXPECT_EQ(result.stored, 1);
    EXPECT_EQ(result.vehicleMovements, 1);
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(CurrentDeTable)), 1);
}

// Another connection changes a row that writing a patrol row changes too (a
// counter kept by a trigger of the site) and commits after this run began:
// the run's insert meets an update conflict. That says nothing about the row's
// values, and the next rows would meet it as well: the run ends with none of its
// rows instead of leaving them out one by one and reporting success.
TEST_F(PatrolRecordStoreTest, ALockConflictEndsTheRunWithNoneOfItsRows) {
    execMain(QStringLiteral("CREATE TABLE SAYAC (ID INTEGER NOT NULL PRIMARY KEY, N INTEGER)"));
    execMain(QStringLiteral("INSERT INTO SAYAC (ID, N) VALUES (1, 0)"));
    execMain(QStringLiteral("CREATE TRIGGER SAYAC_ARTIR FOR %1 BEFORE INSERT AS "
                            "BEGIN UPDATE SAYAC SET N = N + 1 WHERE ID = 1; END")
                 .arg(CurrentDeTable));
    SideConnection side(mainDbPath());
    bool changed = false;
    PatrolRecordStore store(data(), prompt, [&](const TomDefinition&) {
        if (!changed) { // before the run's first write, or the side would wait for the run
            EXPECT_EQ(side.exec(QStringLiteral("UPDATE SAYAC SET N = 100 WHERE ID = 1")),
                      QString());
        }
        changed = true;
    });
    try {
        store.store({usbRecord(at(8, 0, 0), GuardTom), usbRecord(at(8, 1, 0), CheckpointTom),
                     usbRecord(at(8, 2, 0), EventTom)},
                    5);
        FAIL() << "the conflict should have ended the run";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Kayıtlar yazılamadı: ")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("concurrent update")))
            << error.message().toStdString();
    }
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(CurrentDeTable)), 0);
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT N FROM SAYAC")), 100);
}

// The program's own work still open on the main connection (a definition just
// added, a vehicle's definition just changed) is committed before the store:
// the store matches the new definition instead of missing it, and locks the
// vehicle instead of waiting for the program itself. Afterwards the main
// connection reads the stored rows.
TEST_F(PatrolRecordStoreTest, TheProgramsOpenWorkIsCommittedFirstAndTheRowsAreSeenAfter) {
    QSqlQuery open(data().ZCon());
    ASSERT_TRUE(open.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) "
                                         "VALUES (1, 9, 'Yeni Bekçi', '0000B0000001')")))
        << open.lastError().text().toStdString();
    ASSERT_TRUE(open.exec(QStringLiteral("UPDATE TANIMLAR SET AD = 'Servis' WHERE TIP = 4")))
        << open.lastError().text().toStdString();
    int shown = 0;
    const PatrolStoreResult result =
        PatrolRecordStore(data(), prompt, [&](const TomDefinition&) {
            ++shown;
        }).store({usbRecord(at(8, 0, 0), 0xB0000001), usbRecord(at(8, 1, 0), VehicleTom)}, 5);
    EXPECT_EQ(shown, 2) << "one attempt, both definitions found";
    EXPECT_EQ(result.stored, 1);
    EXPECT_EQ(result.vehicleMovements, 1);
    EXPECT_EQ(result.skipped, 0);
    EXPECT_EQ(patrolRows(), QStringList({"1 9 14.06.2014 08:00:00"}));
    EXPECT_EQ(vehicleRows(), QStringList({"3 14.06.2014 08:01:00 1"}));
    SideConnection side(mainDbPath());
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT AD FROM TANIMLAR WHERE TIP = 4")).toString(),
              QStringLiteral("Servis"));
}

// Another workstation locks the vehicle's definition and commits after this
// store began: the store cannot see what that one wrote, so it is rolled back
// and runs again, and numbers the directions with the other's movement.
TEST_F(PatrolRecordStoreTest, AVehicleChangedElsewhereMeanwhileRunsTheStoreAgain) {
    SideConnection side(mainDbPath());
    int shown = 0;
    PatrolRecordStore store(data(), prompt, [&](const TomDefinition&) {
        if (shown++ > 0)
            return;
        EXPECT_EQ(side.exec(QStringLiteral("INSERT INTO %1 (SICIL, ZAMAN, KALEMNO) "
                                           "VALUES (3, ?, 6)")
                                .arg(CurrentArTable),
                            {at(7, 0, 0)}),
                  QString());
        EXPECT_EQ(side.exec(QStringLiteral("UPDATE TANIMLAR SET AD = AD WHERE TIP = 4")),
                  QString());
    });
    const PatrolStoreResult result =
        store.store({usbRecord(at(8, 0, 0), GuardTom), usbRecord(at(8, 1, 0), VehicleTom)}, 5);
    EXPECT_EQ(shown, 4) << "two attempts of two records";
    EXPECT_EQ(result.stored, 1);
    EXPECT_EQ(result.vehicleMovements, 1);
    EXPECT_EQ(vehicleRows(), QStringList({"3 14.06.2014 07:00:00 1", "3 14.06.2014 08:01:00 0"}));
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(CurrentDeTable)), 1);
}

// A vehicle's definition held by another workstation's open transaction: the
// store waits for the lock time-out, says so, keeps nothing and does not run
// again; once the other side is done, the same records go in.
TEST_F(PatrolRecordStoreTest, AVehicleHeldElsewhereEndsTheStoreAfterTheWait) {
    SideConnection holder(mainDbPath());
    ASSERT_TRUE(holder.database().transaction());
    ASSERT_EQ(holder.exec(QStringLiteral("UPDATE TANIMLAR SET AD = 'Tutulan' WHERE TIP = 4")),
              QString());
    qputenv(FirebirdLockWait::Variable, "2");
    int shown = 0;
    PatrolRecordStore store(data(), prompt, [&](const TomDefinition&) { ++shown; });
    const QList<PatrolRecord> records = {usbRecord(at(8, 0, 0), GuardTom),
                                         usbRecord(at(8, 1, 0), VehicleTom)};
    try {
        store.store(records, 5);
        ADD_FAILURE() << "the held row should have ended the store";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("en çok 2 saniye beklendi")))
            << error.message().toStdString();
    }
    qunsetenv(FirebirdLockWait::Variable);
    EXPECT_EQ(shown, 2) << "one attempt";
    EXPECT_EQ(rowCount(CurrentDeTable), 0);
    ASSERT_TRUE(holder.database().rollback());
    EXPECT_EQ(store.store(records, 5).vehicleMovements, 1);
    EXPECT_EQ(rowCount(CurrentDeTable), 1);
}

TEST_F(PatrolRecordStoreTest, TheFirstDefinitionInTomIdOrderWins) {
    execMain(
        QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, TOMID) VALUES (2, 9, '0000bbbb0001')"));
    execMain(
        QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, TOMID) VALUES (1, 8, '0000BBBB0001')"));
    const DefinitionIndex index = DefinitionIndex::load(data().ZCon());
    const TomDefinition* found = index.find(QStringLiteral("0000Bbbb0001"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->tip, 1);
    EXPECT_EQ(found->sicil, 8);
    EXPECT_EQ(index.find(QStringLiteral("0000BBBB0002")), nullptr);
}

// What the download window shows before a run: the definition first in TOMID
// order (upper case sorts before lower case), or nothing on an empty table.
TEST_F(PatrolRecordStoreTest, TheFirstDefinitionIsTheFirstInTomIdOrder) {
    std::optional<TomDefinition> first = DefinitionIndex::firstDefinition(data().ZCon());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->ad, QStringLiteral("Ali Bekçi"));
    EXPECT_EQ(first->tip, 1);
    EXPECT_EQ(first->sicil, 1);

    execMain(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) "
                            "VALUES (3, 5, 'Önce', '00000000FFFF')"));
    first = DefinitionIndex::firstDefinition(data().ZCon());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->ad, QStringLiteral("Önce"));
    EXPECT_EQ(first->tip, 3);

    execMain(QStringLiteral("DELETE FROM TANIMLAR"));
    EXPECT_FALSE(DefinitionIndex::firstDefinition(data().ZCon()).has_value());
}

} // namespace
