// The TOM definition window over 10 000 definitions: the time from the main
// window's menu command "TOM Tanımlama" to the first paint of the window's
// list, beside a plain QSqlQuery that fetches every row of TANIMLAR (the
// baseline, same run, same data). Each figure is the median of five rounds;
// the window is closed between rounds, so every round makes it anew.
// Goal: first paint under 300 ms.
#include "BenchSupport.h"
#include "MenuWindowTiming.h"
#include "ui/app/TFrmAna.h"
#include "ui/components/DatasetGrid.h"
#include "ui/definitions/TFrUsbTomTanit.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QSqlQuery>

namespace {

constexpr int DefinitionCount = 10000;
constexpr int Rounds = 5;

void fillDefinitions(TFrZData& data) {
    QSqlQuery insert(data.ZCon());
    insert.prepare(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID, TEL, ADRES, "
                                  "ACIKLAMA) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (int sicil = 1; sicil <= DefinitionCount; ++sicil) {
        insert.addBindValue(sicil % 4 + 1);
        insert.addBindValue(double(sicil));
        insert.addBindValue(QStringLiteral("Güvenlik Görevlisi Şükrü %1").arg(sicil));
        insert.addBindValue(QStringLiteral("0000%1").arg(sicil, 8, 16, QLatin1Char('0')).toUpper());
        insert.addBindValue(
            QStringLiteral("0212 555 %1").arg(sicil % 10000, 4, 10, QLatin1Char('0')));
        insert.addBindValue(QStringLiteral("Çamlıca Mahallesi %1. Sokak").arg(sicil % 90));
        insert.addBindValue(QStringLiteral("Gece vardiyası"));
        if (!insert.exec())
            benchFail(QStringLiteral("cannot fill TANIMLAR: ") + insert.lastError().text());
    }
    data.commitMain();
}

double baselineFetchMs(const QSqlDatabase& db) {
    int rows = 0;
    const double ms = timeMs([&] {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT * FROM TANIMLAR"));
        while (query.next()) {
            for (int column = 0; column < query.record().count(); ++column)
                query.value(column);
            ++rows;
        }
    });
    if (rows != DefinitionCount)
        benchFail(QStringLiteral("the baseline fetched %1 rows").arg(rows));
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    BenchMainWindow::useOffscreenDisplay();
    QApplication app(argc, argv);
    BenchHome home;
    MenuWindowTiming timing;
    fillDefinitions(*FrZData);
    const auto watched = [](TFrUsbTomTanit& tom) {
        return QList<QWidget*>{tom.grid()->viewport()};
    };

    baselineFetchMs(FrZData->ZCon()); // warms the page cache
    std::vector<double> baseline;
    std::vector<double> firstPaint;
    int shownRows = 0;
    for (int round = 0; round < Rounds; ++round) {
        baseline.push_back(baselineFetchMs(FrZData->ZCon()));
        firstPaint.push_back(
            timing.firstPaintMs<TFrUsbTomTanit>("TOMTanmlama1", watched, [&](TFrUsbTomTanit& tom) {
                shownRows = tom.grid()->model()->rowCount();
            }));
    }
    const double baselineMs = median(baseline);
    const double firstPaintMs = median(firstPaint);
    std::printf("definitions: %d in TANIMLAR, %d rows in the window's list\n", DefinitionCount,
                shownRows);
    std::printf("baseline: QSqlQuery fetch of every TANIMLAR row: %.1f ms (median of %d)\n",
                baselineMs, Rounds);
    std::printf("menu command to first paint of \"Tom Tanıtımı\": %.1f ms (median of %d; goal < "
                "300 ms)\n",
                firstPaintMs, Rounds);
    std::printf("ratio to baseline: %.2f\n", firstPaintMs / baselineMs);
    return shownRows == DefinitionCount ? 0 : 1;
}
