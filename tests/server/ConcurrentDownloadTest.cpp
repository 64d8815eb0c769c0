// Two workstations download their probes into one database on the server at
// the same time, as two gatehouses at the end of a shift do.
#include "ServerFixture.h"
#include "ServerProbe.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString deTable() {
    return QStringLiteral("DE%1").arg(QDate::currentDate().year());
}
QString arTable() {
    return QStringLiteral("AR%1").arg(QDate::currentDate().year());
}

// `guardReads` guard touches from 06:00 a minute apart, and vehicle movements at
// the given hours of the same day.
QList<ProbeRead> shift(int guardReads, const QList<int>& vehicleHours) {
    const QDateTime start(QDate(2024, 3, 1), QTime(6, 0));
    QList<ProbeRead> reads;
    for (int i = 0; i < guardReads; ++i)
        reads.append({start.addSecs(60 * i), FirstGuardTom + quint32(i % Guards)});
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
        const CliRun init = first->run({QStringLiteral("init-db")});
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
        const auto main = side();
        for (int i = 0; i < Guards; ++i)
            ASSERT_EQ(main->exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, TOMID) "
                                                "VALUES (1, ?, ?)"),
                                 {i + 1, QStringLiteral("0000%1")
                                             .arg(FirstGuardTom + i, 8, 16, QLatin1Char('0'))
                                             .toUpper()}),
                      QString());
        ASSERT_EQ(main->exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, TOMID) "
                                            "VALUES (4, 1, ?)"),
                             {QStringLiteral("0000%1").arg(VehicleTom, 8, 16).toUpper()}),
                  QString());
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

} // namespace
