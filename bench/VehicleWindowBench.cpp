// The vehicle records window over a vehicle with 20 000 movements in the year:
//  - the time from the main window's menu command "Araçlar" to the first paint
//    of the movements grid, beside a plain QSqlQuery that fetches every movement
//    of the vehicle in ZAMAN order (the baseline);
//  - the time from deleting the earliest movement in the window to the grid
//    read again with every direction renumbered (all later movements turn
//    round, so every one of them is written: the worst case), beside a plain
//    prepared UPDATE of YON executed for the same rows (the baseline, which
//    also puts the data back for the next round).
// Same run, same data; each figure is the median of five rounds. Goal: the
// renumbering under 1 s.
#include "BenchMainWindow.h"
#include "BenchSupport.h"
#include "PaintWatch.h"
#include "core/OperatorPrompt.h"
#include "storage/Dataset.h"
#include "ui/app/TFrmAna.h"
#include "ui/components/DatasetGrid.h"
#include "ui/definitions/TFrAracKayit.h"

#include <QAction>
#include <QApplication>
#include <QSqlQuery>
#include <QTimer>

namespace {

constexpr int MovementCount = 20000;
constexpr int Rounds = 5;
constexpr double Vehicle = 3;

// Says Yes to the deletion question.
class YesPrompt : public SilentPrompt {
public:
    PromptAnswer ask(const QString&, const QString&, PromptIcon, PromptButtons,
                     PromptAnswer) override {
        return PromptAnswer::Yes;
    }
};

QDateTime movementTime(int index) {
    return QDateTime(QDate(CurrentArTable.mid(2).toInt(), 1, 1), QTime(0, 0)).addSecs(index * 1500);
}

void exec(QSqlQuery& query) {
    if (!query.exec())
        benchFail(QStringLiteral("statement failed: ") + query.lastError().text());
}

void fillMovements(TFrZData& data) {
    QSqlQuery insert(data.ZCon());
    insert.prepare(
        QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (4, 3, '34 VR 01')"));
    exec(insert);
    insert.prepare(QStringLiteral("INSERT INTO %1 (SICIL, ZAMAN, KALEMNO, YON, KM1) "
                                  "VALUES (?, ?, 7, ?, ?)")
                       .arg(CurrentArTable));
    for (int index = 0; index < MovementCount; ++index) {
        insert.addBindValue(Vehicle);
        insert.addBindValue(movementTime(index));
        insert.addBindValue(index % 2 == 0 ? 1 : 0);
        insert.addBindValue(double(10000 + index * 30));
        exec(insert);
    }
    data.commitMain();
}

double baselineFetchMs(const QSqlDatabase& db) {
    int rows = 0;
    const double ms = timeMs([&] {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.prepare(
            QStringLiteral("SELECT * FROM %1 WHERE SICIL = ? ORDER BY ZAMAN").arg(CurrentArTable));
        query.addBindValue(Vehicle);
        exec(query);
        while (query.next()) {
            for (int column = 0; column < query.record().count(); ++column)
                query.value(column);
            ++rows;
        }
    });
    if (rows != MovementCount)
        benchFail(QStringLiteral("the baseline fetched %1 rows").arg(rows));
    return ms;
}

// From the menu command to the first paint of the movements grid; the window
// is closed from its own event loop once it painted.
double openToFirstPaintMs(QAction& menuItem, int& shownRows) {
    PaintWatch watch;
    QElapsedTimer timer;
    double ms = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* vehicles = qobject_cast<TFrAracKayit*>(QApplication::activeModalWidget());
        if (!vehicles)
            return;
        if (!watch.painted) {
            vehicles->grid()->viewport()->installEventFilter(&watch);
            return;
        }
        ms = double(timer.nsecsElapsed()) / 1e6;
        shownRows = vehicles->movements()->recordCount();
        poll.stop();
        vehicles->reject();
    });
    poll.start(0);
    timer.start();
    menuItem.trigger();
    return ms;
}

// The earliest movement deleted in the window, which renumbers and reads the
// grid again before remove() returns.
double deleteAndRenumberMs(TFrAracKayit& vehicles) {
    Dataset& movements = *vehicles.movements();
    movements.first();
    const double ms = timeMs([&] {
        if (!movements.remove())
            benchFail(QStringLiteral("the window did not delete the movement"));
    });
    if (movements.recordCount() != MovementCount - 1 ||
        movements.value(0, QStringLiteral("YON")).toInt() != 1)
        benchFail(QStringLiteral("the window did not renumber the movements"));
    return ms;
}

// The deleted movement back, then YON of every later movement set back by a
// plain prepared UPDATE per row: the baseline.
double restoreWithPlainUpdatesMs(TFrZData& data) {
    QSqlQuery insert(data.ZCon());
    insert.prepare(QStringLiteral("INSERT INTO %1 (SICIL, ZAMAN, KALEMNO, YON, KM1) "
                                  "VALUES (?, ?, 7, 1, 10000)")
                       .arg(CurrentArTable));
    insert.addBindValue(Vehicle);
    insert.addBindValue(movementTime(0));
    exec(insert);
    QSqlQuery update(data.ZCon());
    update.prepare(
        QStringLiteral("UPDATE %1 SET YON = ? WHERE SICIL = ? AND ZAMAN = ?").arg(CurrentArTable));
    const double ms = timeMs([&] {
        for (int index = 1; index < MovementCount; ++index) {
            update.addBindValue(index % 2 == 0 ? 1 : 0);
            update.addBindValue(Vehicle);
            update.addBindValue(movementTime(index));
            exec(update);
        }
    });
    data.commitMain();
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    BenchMainWindow::useOffscreenDisplay();
    QApplication app(argc, argv);
    BenchHome home;
    BenchMainWindow main;
    TFrmAna* window = &main.window();
    fillMovements(*FrZData);
    QAction* menuItem = &main.menuItem("Aralar1");

    baselineFetchMs(FrZData->ZCon()); // warms the page cache
    std::vector<double> fetch;
    std::vector<double> firstPaint;
    int shownRows = 0;
    for (int round = 0; round < Rounds; ++round) {
        fetch.push_back(baselineFetchMs(FrZData->ZCon()));
        firstPaint.push_back(openToFirstPaintMs(*menuItem, shownRows));
    }

    YesPrompt yes;
    std::vector<double> renumbering;
    std::vector<double> plainUpdates;
    for (int round = 0; round < Rounds; ++round) {
        {
            TFrAracKayit vehicles(&window->workspace(), window);
            vehicles.setPrompt(yes);
            vehicles.show();
            while (!vehicles.movements()->isOpen() || vehicles.movements()->isEmpty())
                QCoreApplication::processEvents();
            renumbering.push_back(deleteAndRenumberMs(vehicles));
            vehicles.reject();
        }
        plainUpdates.push_back(restoreWithPlainUpdatesMs(*FrZData));
    }

    std::printf("movements: %d of one vehicle in %s, %d rows in the window's grid\n", MovementCount,
                qPrintable(CurrentArTable), shownRows);
    printAgainstBaseline(QStringLiteral("menu command \"Araçlar\" to first paint of the grid"),
                         median(firstPaint),
                         QStringLiteral("baseline: QSqlQuery fetch of the vehicle's movements"),
                         median(fetch), Rounds);
    printAgainstBaseline(
        QStringLiteral("deleting the earliest movement in the window, %1 directions renumbered "
                       "and the grid read again (goal < 1000 ms)")
            .arg(MovementCount - 1),
        median(renumbering),
        QStringLiteral("baseline: plain prepared UPDATE of YON on the same %1 rows")
            .arg(MovementCount - 1),
        median(plainUpdates), Rounds);
    return shownRows == MovementCount ? 0 : 1;
}
