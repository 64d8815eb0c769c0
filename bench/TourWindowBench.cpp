// A tour with 200 checkpoints and 96 start times: `tour show` (the store's
// read of the whole tour and its JSON) and the tour definition window from the
// main window's menu command "Tur Tanımlama" to the first paint of both its
// lists, each beside a plain QSqlQuery fetch of the tour's TUR, TUR1 and TUR2
// rows (the baseline, same run, same data). Each figure is the median of five
// rounds; the window is closed between rounds, so every round makes it anew.
// Goal: both under 300 ms.
#include "BenchSupport.h"
#include "MenuWindowTiming.h"
#include "cli/TourJson.h"
#include "definitions/TourStore.h"
#include "ui/components/DatasetGrid.h"
#include "ui/definitions/TFrTurTanim.h"

#include <QApplication>
#include <QJsonDocument>
#include <QSqlQuery>

namespace {

constexpr int TourNumber = 1;
constexpr int CheckpointCount = 200;
constexpr int StartTimeCount = 96; // one every quarter of an hour
constexpr int Rounds = 5;

void exec(QSqlQuery& query) {
    if (!query.exec())
        benchFail(QStringLiteral("cannot fill the tour: ") + query.lastError().text());
}

void fillTour(TFrZData& data) {
    QSqlQuery insert(data.ZCon());
    insert.prepare(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, ?, ?)"));
    for (int sicil = 1; sicil <= CheckpointCount; ++sicil) {
        insert.addBindValue(double(sicil));
        insert.addBindValue(QStringLiteral("Kontrol Noktası Çatı %1").arg(sicil));
        exec(insert);
    }
    insert.prepare(QStringLiteral("INSERT INTO TUR (TURNO, AD, TBASMIN, TBASMAX, TSUREMIN, "
                                  "TSUREMAX, NMAX, SIRALI) VALUES (?, 'Gece Turu', '00:10', "
                                  "'00:15', '00:30', '02:00', ?, 'T')"));
    insert.addBindValue(TourNumber);
    insert.addBindValue(CheckpointCount);
    exec(insert);
    insert.prepare(QStringLiteral("INSERT INTO TUR1 (TURNO, SIRA, NOKTA, SURE1, SURE2) VALUES "
                                  "(?, ?, ?, '00:00', '00:05')"));
    for (int sira = 1; sira <= CheckpointCount; ++sira) {
        insert.addBindValue(TourNumber);
        insert.addBindValue(sira);
        insert.addBindValue(CheckpointCount + 1 - sira);
        exec(insert);
    }
    insert.prepare(QStringLiteral("INSERT INTO TUR2 (TURNO, SAAT) VALUES (?, ?)"));
    for (int start = 0; start < StartTimeCount; ++start) {
        insert.addBindValue(TourNumber);
        insert.addBindValue(QTime(0, 0).addSecs(start * 15 * 60));
        exec(insert);
    }
    data.commitMain();
}

// Every value of the tour's rows, read with plain queries.
double baselineFetchMs(const QSqlDatabase& db) {
    int rows = 0;
    const double ms = timeMs([&] {
        for (const char* table : {"TUR", "TUR1", "TUR2"}) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            query.prepare(
                QStringLiteral("SELECT * FROM %1 WHERE TURNO = ?").arg(QLatin1String(table)));
            query.addBindValue(TourNumber);
            query.exec();
            while (query.next()) {
                for (int column = 0; column < query.record().count(); ++column)
                    query.value(column);
                ++rows;
            }
        }
    });
    if (rows != 1 + CheckpointCount + StartTimeCount)
        benchFail(QStringLiteral("the baseline fetched %1 rows").arg(rows));
    return ms;
}

double showMs(TFrZData& data, qsizetype& bytes) {
    return timeMs([&] {
        const std::optional<TourDocument> tour = TourStore(data).find(TourNumber);
        if (!tour || tour->checkpoints.size() != CheckpointCount)
            benchFail(QStringLiteral("the store read no whole tour"));
        bytes = QJsonDocument(TourJson::document(*tour)).toJson().size();
    });
}

} // namespace

int main(int argc, char** argv) {
    BenchMainWindow::useOffscreenDisplay();
    QApplication app(argc, argv);
    BenchHome home;
    MenuWindowTiming timing;
    fillTour(*FrZData);
    const auto watched = [](TFrTurTanim& tours) {
        return QList<QWidget*>{tours.checkpointGrid()->viewport(),
                               tours.startTimeGrid()->viewport()};
    };
    baselineFetchMs(FrZData->ZCon()); // warms the page cache
    std::vector<double> baseline;
    std::vector<double> show;
    std::vector<double> firstPaint;
    qsizetype jsonBytes = 0;
    int shownPoints = 0;
    for (int round = 0; round < Rounds; ++round) {
        baseline.push_back(baselineFetchMs(FrZData->ZCon()));
        show.push_back(showMs(*FrZData, jsonBytes));
        firstPaint.push_back(
            timing.firstPaintMs<TFrTurTanim>("TurTanmlama1", watched, [&](TFrTurTanim& tours) {
                shownPoints = tours.checkpoints()->recordCount();
            }));
    }
    const double baselineMs = median(baseline);
    const double showMedian = median(show);
    const double paintMedian = median(firstPaint);
    std::printf("tour: %d checkpoints, %d start times; %d checkpoints in the window's list, "
                "%lld bytes of JSON\n",
                CheckpointCount, StartTimeCount, shownPoints, qlonglong(jsonBytes));
    std::printf("baseline: QSqlQuery fetch of the tour's TUR, TUR1 and TUR2 rows: %.1f ms "
                "(median of %d)\n",
                baselineMs, Rounds);
    std::printf("tour show (store read + JSON): %.1f ms (median of %d; goal < 300 ms), ratio "
                "to baseline %.2f\n",
                showMedian, Rounds, showMedian / baselineMs);
    std::printf("menu command to first paint of \"Tur Tanımları\": %.1f ms (median of %d; goal "
                "< 300 ms), ratio to baseline %.2f\n",
                paintMedian, Rounds, paintMedian / baselineMs);
    return shownPoints == CheckpointCount ? 0 : 1;
}
