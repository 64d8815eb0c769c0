// Two workstations download their probes into one database on the server at
// the same time, as two gatehouses at the end of a shift do.
#include "ServerFixture.h"
#include "ServerProbe.h"

#include "storage/FirebirdLockWait.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString deTable() {
    return QStringLiteral("DE%1").arg(QDate::currentDate().year());
}
QString arTable() {
    return QStringLiteral("AR%1").arg(QDate::currentDate().year());
}

// The shift's day: in this year, whose tables the downloads write.
QDate shiftDay() {
    return QDate(QDate::currentDate().year(), 1, 1);
}

// `guardReads` guard touches from 06:00 a second apart, and vehicle movements at
// half past the given hours of the same day.
QList<ProbeRead> shift(int guardReads, const QList<int>& vehicleHours) {
    const QDateTime start(shiftDay(), QTime(6, 0));
    QList<ProbeRead> reads;
    for (int i = 0; i < guardReads; ++i)
        reads.append({start.addSecs(i), FirstGuardTom + quint32(i % Guards)});
    for (int hour : vehicleHours)
        reads.append({QDateTime(start.date(), QTime(hour, 30)), VehicleTom});
    return reads;
}

class ConcurrentDownloadTest : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (IsSkipped())
            return;
        first = workstation();
        second = workstation();
        ASSERT_NO_FATAL_FAILURE(createSite(*first));
    }

    std::unique_ptr<Workstation> first;
    std::unique_ptr<Workstation> second;
};

TEST_F(ConcurrentDownloadTest, EveryRecordIsStoredOnceAndTheDirectionsAlternate) {
    constexpr int reads = 300;
    ServerProbe gate(1, shift(reads, {7, 9, 11}));
    ServerProbe yard(2, shift(reads, {8, 10, 12}));
    ASSERT_TRUE(gate.launch()) << gate.error().toStdString();
    ASSERT_TRUE(yard.launch()) << yard.error().toStdString();

    QProcess gateRun;
    QProcess yardRun;
    const QStringList download{QStringLiteral("--json"), QStringLiteral("download"),
                               QStringLiteral("--keep")};
    first->start(gateRun, download, gate.environment());
    second->start(yardRun, download, yard.environment());
    ASSERT_TRUE(gateRun.waitForFinished(120000));
    ASSERT_TRUE(yardRun.waitForFinished(120000));
    const QByteArray gateErr = gateRun.readAllStandardError();
    const QByteArray yardErr = yardRun.readAllStandardError();
    ASSERT_EQ(gateRun.exitCode(), 0) << gateErr.toStdString();
    ASSERT_EQ(yardRun.exitCode(), 0) << yardErr.toStdString();
    for (QProcess* run : {&gateRun, &yardRun}) {
        const QJsonObject result = QJsonDocument::fromJson(run->readAllStandardOutput()).object();
        EXPECT_EQ(result.value("stored").toInt(), reads);
        EXPECT_EQ(result.value("vehicleMovements").toInt(), 3);
        EXPECT_EQ(result.value("alreadyStored").toInt(), 0);
    }

    const auto main = side();
    EXPECT_EQ(main->column(QStringLiteral("SELECT COUNT(*) FROM %1 GROUP BY KALEMNO "
                                          "ORDER BY KALEMNO")
                               .arg(deTable())),
              (QVariantList{reads, reads}));
    EXPECT_EQ(main->scalar(QStringLiteral("SELECT COUNT(DISTINCT ZAMAN) FROM %1 WHERE KALEMNO = 1")
                               .arg(deTable())),
              reads);
    // The movements of both probes, in time order, leave and arrive in turn.
    EXPECT_EQ(main->column(QStringLiteral("SELECT KALEMNO FROM %1 ORDER BY ZAMAN").arg(arTable())),
              (QVariantList{1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(main->column(QStringLiteral("SELECT YON FROM %1 ORDER BY ZAMAN").arg(arTable())),
              (QVariantList{1, 0, 1, 0, 1, 0}));
}

// While one workstation's download stores its records, another one's report of
// that day runs again and again: each sees none of the download or all of it.
TEST_F(ConcurrentDownloadTest, AReportDuringADownloadSeesAllOrNothing) {
    constexpr int reads = 3000;
    ServerProbe gate(1, shift(reads, {}));
    ASSERT_TRUE(gate.launch()) << gate.error().toStdString();
    const QString day = shiftDay().toString(QStringLiteral("dd.MM.yyyy"));
    const QStringList report{QStringLiteral("report"),
                             QStringLiteral("--kind"),
                             QStringLiteral("guard"),
                             QStringLiteral("--from"),
                             day,
                             QStringLiteral("--to"),
                             day + QStringLiteral(" 23:59:59"),
                             QStringLiteral("--json")};

    QProcess download;
    first->start(download, {QStringLiteral("download"), QStringLiteral("--keep")},
                 gate.environment());
    QList<int> seen;
    while (!download.waitForFinished(0)) {
        const CliRun run = second->run(report);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        seen.append(
            QJsonDocument::fromJson(run.out.toUtf8()).object().value("rows").toArray().size());
    }
    ASSERT_EQ(download.exitCode(), 0) << download.readAllStandardError().toStdString();
    const CliRun after = second->run(report);
    seen.append(
        QJsonDocument::fromJson(after.out.toUtf8()).object().value("rows").toArray().size());
    EXPECT_EQ(seen.last(), reads) << after.out.left(2000).toStdString();
    for (int rows : seen)
        EXPECT_TRUE(rows == 0 || rows == reads) << rows << " rows seen";
}

// A row the download must change is held by another workstation's transaction
// that stays open: the download waits for the lock time-out, says so and keeps
// nothing, and the probe keeps its records; once the other side is done, the
// same download stores them all.
TEST_F(ConcurrentDownloadTest, ARowHeldElsewhereEndsInAMessageAndARollback) {
    const auto holder = side();
    ASSERT_EQ(holder->exec(QStringLiteral("INSERT INTO %1 (SICIL, ZAMAN, KALEMNO, YON) "
                                          "VALUES (1, ?, 9, 1)")
                               .arg(arTable()),
                           {QDateTime(shiftDay(), QTime(6, 30))}),
              QString());
    ASSERT_TRUE(holder->database().transaction());
    ASSERT_EQ(holder->exec(QStringLiteral("UPDATE %1 SET YON = 1 WHERE SICIL = 1").arg(arTable())),
              QString());
    // The movement at 05:30 comes first: the held row's direction must change.
    ServerProbe gate(1, shift(20, {5}));
    ASSERT_TRUE(gate.launch()) << gate.error().toStdString();
    QProcessEnvironment shortWait = gate.environment();
    shortWait.insert(QString::fromLatin1(FirebirdLockWait::Variable), QStringLiteral("2"));

    const CliRun held =
        first->run({QStringLiteral("download"), QStringLiteral("--clear")}, shortWait);
    EXPECT_EQ(held.exitCode, 1);
    EXPECT_TRUE(held.err.contains(QStringLiteral("Kayıt başka bir kullanıcının henüz "
                                                 "kaydetmediği bir değişiklikte tutuluyor ya da "
                                                 "az önce değiştirildi; en çok 2 saniye "
                                                 "beklendi, işlem yapılmadı.")))
        << held.err.toStdString();
    const auto reader = side();
    EXPECT_EQ(reader->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(deTable())), 0);
    EXPECT_EQ(reader->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(arTable())), 1);

    ASSERT_TRUE(holder->database().rollback());
    const CliRun after = first->run(
        {QStringLiteral("--json"), QStringLiteral("download"), QStringLiteral("--clear")},
        gate.environment());
    ASSERT_EQ(after.exitCode, 0) << after.err.toStdString();
    const QJsonObject result = QJsonDocument::fromJson(after.out.toUtf8()).object();
    EXPECT_EQ(result.value("records").toInt(), 21);
    EXPECT_EQ(result.value("stored").toInt(), 20);
    EXPECT_EQ(reader->column(QStringLiteral("SELECT YON FROM %1 ORDER BY ZAMAN").arg(arTable())),
              (QVariantList{1, 0}));
}

} // namespace
