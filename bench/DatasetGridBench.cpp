// A grid over 100 000 rows of the current year's patrol table: the time from
// opening the dataset to the grid's first paint, the time to scroll from the
// first row to the last, and the process's memory, beside a plain forward-only
// QSqlQuery that fetches the same rows (the baseline, same run, same data).
// Goal: first paint under 300 ms, memory under 100 MB.
#include "BenchSupport.h"
#include "PaintWatch.h"
#include "storage/Dataset.h"
#include "ui/components/DatasetGrid.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QScrollBar>
#include <QSqlQuery>
#include <cstdio>

namespace {

// At one row a minute this many rows span about 69 days from 1 January, so they all fall within
// the current year.
constexpr int rowCount = 100000;

// Resident memory of this process in MB.
double residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Cutting the six characters of the label and trimming the padding leaves the figure in kB as
    // the first word: 51200 kB gives 50 MB.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    // Zero means that no figure was found.
    return 0;
}

void fillPatrolTable(TFrZData& data) {
    QSqlDatabase db = data.ZCon();
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO %1 (KALEMNO, ZAMAN, KAYITNO, SICIL, TIP, SORGU) "
                                  "VALUES (?, ?, ?, ?, ?, ?)")
                       .arg(CurrentDeTable));
    const QDateTime start(QDate(QDate::currentDate().year(), 1, 1), QTime(0, 0));
    // The binds are positional and must keep the order of the column list. KAYITNO runs on while
    // KALEMNO, SICIL and TIP cycle: row 0 gets 1, 1, 1 and 1 for KALEMNO, KAYITNO, SICIL and TIP,
    // row 99999 gets 5, 100000, 50 and 4.
    for (int row = 0; row < rowCount; ++row) {
        insert.addBindValue(row % 7 + 1);
        insert.addBindValue(start.addSecs(qint64(row) * 60));
        insert.addBindValue(row + 1);
        insert.addBindValue(double(row % 50 + 1));
        insert.addBindValue(row % 4 + 1);
        insert.addBindValue(0.0);
        if (!insert.exec()) {
            std::fprintf(stderr, "cannot fill %s\n", qPrintable(CurrentDeTable));
            std::exit(1);
        }
    }
    data.commitMain();
}

// Calls value() on the first six columns so that handing over the fields counts in the time, not
// just stepping through the rows. `rows` starts from zero on each call, so a warm-up pass does not
// add to the count.
double baselineFetchMs(const QSqlDatabase& db, int& rows) {
    return timeMs([&] {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT * FROM %1").arg(CurrentDeTable));
        rows = 0;
        while (query.next()) {
            for (int column = 0; column < 6; ++column)
                query.value(column);
            ++rows;
        }
    });
}

// update() only queues a repaint, so the event loop has to run until the watch reports it. The
// flag must be cleared first, or the previous paint would end the wait at once.
void paint(QWidget* viewport, PaintWatch& watch) {
    watch.painted = false;
    viewport->update();
    while (!watch.painted)
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen when the application object is built, so the variable above
    // has to be set before this.
    QApplication app(argc, argv);
    BenchHome home;
    AppConfig.VeriTabani = AppPaths::defaultDataFolder();
    TFrZData data;
    data.OpenDatabases();
    fillPatrolTable(data);

    int baselineRows = 0;
    baselineFetchMs(data.ZCon(), baselineRows); // warms the page cache
    // A single second pass is the baseline, not a median; both ratios printed below divide by it.
    const double baseline = baselineFetchMs(data.ZCon(), baselineRows);
    const double memoryBefore = residentMb();

    Dataset dataset(Dataset::Kind::Table);
    dataset.setTag(2);
    dataset.setTableName(CurrentDeTable);
    dataset.setConnection(data.ZCon());
    // Declared after the dataset it is given by pointer, so it is destroyed first.
    DatasetGrid grid;
    for (const char* field : {"KALEMNO", "ZAMAN", "KAYITNO", "SICIL", "TIP"})
        grid.showColumn(QString::fromLatin1(field), QString::fromLatin1(field), 110);
    grid.resize(640, 480);
    PaintWatch watch;
    // Installed before show(), so that the first paint cannot slip past the watch.
    grid.viewport()->installEventFilter(&watch);
    const double firstPaint = timeMs([&] {
        dataset.open();
        grid.setDataset(&dataset);
        grid.show();
        while (!watch.painted)
            QCoreApplication::processEvents();
    });
    // Taken before any scrolling: the count the grid gives on opening, which the exit status
    // checks.
    const int shownCount = grid.model()->rowCount();
    const double memoryShown = residentMb();

    const double scrollToLast = timeMs([&] {
        dataset.last();
        paint(grid.viewport(), watch);
    });
    // Page by page back up a thousand rows, as the operator would with Page Up.
    const double pagesUp = timeMs([&] {
        // 50 steps of 20 make the thousand rows; waiting for a paint after each keeps Qt from
        // merging several steps into one repaint.
        for (int page = 0; page < 1000 / 20; ++page) {
            grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() - 20);
            paint(grid.viewport(), watch);
        }
    });
    const double memoryLast = residentMb();

    std::printf("rows: %d in the table, %d shown by the grid before scrolling, %d fetched by the "
                "baseline\n",
                rowCount, shownCount, baselineRows);
    std::printf("baseline: forward-only QSqlQuery fetch of every row: %.1f ms\n", baseline);
    std::printf("open to first paint: %.1f ms (ratio to baseline %.2f; goal < 300 ms)\n",
                firstPaint, firstPaint / baseline);
    std::printf("first row to last row (jump, then paint): %.1f ms (ratio to baseline %.2f)\n",
                scrollToLast, scrollToLast / baseline);
    std::printf("50 pages up from the last row, each painted: %.1f ms\n", pagesUp);
    std::printf("memory: %.1f MB before opening, %.1f MB at first paint, %.1f MB with every row "
                "read (goal < 100 MB)\n",
                memoryBefore, memoryShown, memoryLast);
    // Success needs the full row count at first paint and the dataset still on its last record,
    // 99999 counting from zero, after the scroll bar has moved the view. The time and memory goals
    // are only printed and do not affect the status.
    return shownCount == rowCount && dataset.recNo() == rowCount - 1 ? 0 : 1;
}
