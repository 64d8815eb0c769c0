/*
 * Sets up the storage the tour tests work on and turns its contents into text they can compare.
 * Statements run and commit on the program's connection, while committedRows reads through the
 * separate side connection, so a change that was made but not committed does not appear there. The
 * two datasets are opened on request, after a test has put its rows in, and TearDown drops them
 * before the base fixture goes.
 */
#include "TourFixture.h"

#include "storage/Dataset.h"
#include "storage/SqlStatement.h"

namespace {

QString timeText(const QTime& time) {
    return time.isValid() ? time.toString(u"HH:mm:ss") : QStringLiteral("null");
}

} // namespace

void PrintTo(const TourDocument& tour, std::ostream* out) {
    QStringList parts{QString::number(tour.number), tour.name};
    for (const QTime& time : {tour.earlyStart, tour.lateStart, tour.earlyEnd, tour.lateEnd,
                              tour.shortestPatrol, tour.longestPatrol})
        parts.append(timeText(time));
    // An unset minimum prints as null, which keeps it apart from a minimum of 0.
    parts.append(tour.fewestPoints ? QString::number(*tour.fewestPoints) : QStringLiteral("null"));
    parts.append(QString::number(tour.pointCount));
    parts.append(tour.inOrder ? QStringLiteral("T") : QStringLiteral("F"));
    for (const QTime& start : tour.startTimes)
        parts.append(QStringLiteral("start ") + timeText(start));
    for (const TourCheckpoint& point : tour.checkpoints)
        parts.append(QStringLiteral("point %1 %2 %3 %4 %5")
                         .arg(point.position)
                         .arg(point.point)
                         .arg(point.pointName, timeText(point.shortest), timeText(point.longest)));
    *out << parts.join(QStringLiteral(" | ")).toStdString();
}

void TourTest::SetUp() {
    StorageTest::SetUp();
    openDatabases();
    side = std::make_unique<SideConnection>(mainDbPath());
}

void TourTest::TearDown() {
    // The checkpoints were given a plain pointer to tours as their master, so they go first. The
    // datasets and the side connection are gone before the base fixture takes the database down.
    points.reset();
    tours.reset();
    side.reset();
    StorageTest::TearDown();
}

void TourTest::exec(const QString& sql, const QVariantList& values) {
    SqlStatement::run(data().ZCon(), sql, values, QStringLiteral("test: "));
    data().commitMain();
}

void TourTest::define(int tip, int sicil, const QString& name) {
    exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (?, ?, ?)"),
         {tip, sicil, name});
}

void TourTest::addTour(int turNo, const QString& name, int points) {
    exec(QStringLiteral("INSERT INTO TUR (TURNO, AD, NMAX) VALUES (?, ?, ?)"),
         {turNo, name, points});
}

QStringList TourTest::committedRows() const {
    QStringList rows;
    for (const QVariant& row :
         side->column(QStringLiteral("SELECT 'TUR ' || TURNO FROM TUR ORDER BY TURNO")))
        rows.append(row.toString());
    for (const QVariant& row : side->column(QStringLiteral(
             "SELECT 'TUR1 ' || TURNO || ':' || SIRA FROM TUR1 ORDER BY TURNO, SIRA")))
        rows.append(row.toString());
    // Sorted by SIRA while SAAT is printed: a tour saved with 14:00 before 08:00 lists them in
    // that order.
    for (const QVariant& row : side->column(QStringLiteral(
             "SELECT 'TUR2 ' || TURNO || ':' || SAAT FROM TUR2 ORDER BY TURNO, SIRA")))
        rows.append(row.toString());
    return rows;
}

void TourTest::openTourDatasets() {
    tours = std::make_unique<Dataset>(Dataset::Kind::Table);
    tours->setTableName(QStringLiteral("TUR"));
    tours->setConnection(data().ZCon());
    tours->setSort(QStringLiteral("TURNO"));
    points = std::make_unique<Dataset>(Dataset::Kind::Table);
    points->setTableName(QStringLiteral("TUR1"));
    points->setConnection(data().ZCon());
    points->setSort(QStringLiteral("TURNO, SIRA"));
    // Links TURNO to TURNO, so points holds the checkpoint rows of whichever tour is current, not
    // the whole table.
    points->setMaster(tours.get(), {{QStringLiteral("TURNO"), QStringLiteral("TURNO")}});
    tours->open();
    points->open();
}
