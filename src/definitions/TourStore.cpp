/*
 * Moves tours between TourDocument and their rows in TUR, TUR1 and TUR2. find() builds the header
 * from the TUR row and then adds the start times and checkpoints by the tour's number, while
 * list() stops at the headers. save() checks the document first, then deletes the tour's old rows
 * and inserts the new ones. The delete and insert helpers open no transaction themselves; they
 * rely on the one that save() or remove() holds on the same connection.
 */
#include "TourStore.h"

#include "CheckpointChooser.h"
#include "TourRules.h"
#include "core/AppError.h"
#include "storage/MainTransaction.h"
#include "storage/SqlStatement.h"
#include "storage/TFrZData.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QString ReadFailure = QStringLiteral("Tur okunamadı: ");
const QString WriteFailure = QStringLiteral("Tur kaydedilemedi: ");

// A time never set is bound as a null of type QTime, so the column receives NULL instead of a
// made-up time.
QVariant timeValue(const QTime& time) {
    return time.isValid() ? QVariant(time) : QVariant(QMetaType::fromType<QTime>());
}

// An empty name is stored as NULL, and header() reads NULL back as an empty text, so the document
// survives the round trip.
QVariant textValue(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// Only a missing number becomes NULL; 0 is stored as 0.
QVariant optionalValue(const std::optional<int>& number) {
    return number ? QVariant(*number) : QVariant(QMetaType::fromType<int>());
}

// NMAX is stored apart from the TUR1 rows, so the two must agree before a save: a count of 5 with
// 4 checkpoints is refused.
QString checkpointsCountProblem(const TourDocument& tour) {
    if (tour.checkpoints.size() == tour.pointCount)
        return QString();
    return QStringLiteral("Turun nokta sayısı %1, ama %2 kontrol noktası verildi.")
        .arg(tour.pointCount)
        .arg(tour.checkpoints.size());
}

QString startTimesProblem(const TourDocument& tour) {
    for (const QTime& start : tour.startTimes) {
        const QString problem = TourRules::startTimeProblem(start);
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

} // namespace

TourStore::TourStore(TFrZData& data) : data_(data) {}

// Columns are taken by name, so the row must come from a select that carries them all. Start times
// and checkpoints stay empty here.
TourDocument TourStore::header(const QSqlRecord& row) {
    TourDocument tour;
    tour.number = row.value(QStringLiteral("TURNO")).toInt();
    tour.name = row.value(QStringLiteral("AD")).toString();
    tour.earlyStart = row.value(QStringLiteral("TBASMIN")).toTime();
    tour.lateStart = row.value(QStringLiteral("TBASMAX")).toTime();
    tour.earlyEnd = row.value(QStringLiteral("TBITMIN")).toTime();
    tour.lateEnd = row.value(QStringLiteral("TBITMAX")).toTime();
    tour.shortestPatrol = row.value(QStringLiteral("TSUREMIN")).toTime();
    tour.longestPatrol = row.value(QStringLiteral("TSUREMAX")).toTime();
    // toInt() would turn NULL into 0, so NULL is tested first to keep a minimum never set apart
    // from a minimum of 0.
    const QVariant fewest = row.value(QStringLiteral("NMIN"));
    if (!fewest.isNull())
        tour.fewestPoints = fewest.toInt();
    tour.pointCount = row.value(QStringLiteral("NMAX")).toInt();
    // CHAR(1) comes padded to the width of its widest letter.
    tour.inOrder = row.value(QStringLiteral("SIRALI")).toString().trimmed() == QLatin1String("T");
    return tour;
}

QList<TourDocument> TourStore::list() const {
    QSqlQuery query = SqlStatement::run(
        data_.ZCon(), QStringLiteral("SELECT * FROM TUR ORDER BY TURNO"), {}, ReadFailure);
    QList<TourDocument> tours;
    while (query.next())
        tours.append(header(query.record()));
    return tours;
}

std::optional<TourDocument> TourStore::find(qint64 turNo) const {
    // The range is checked before the cast to int below: 4294967301 would otherwise be narrowed to
    // 5 and find the wrong tour. A number out of range cannot belong to a stored tour, so the
    // answer is nothing, not an error.
    if (!TourRules::numberProblem(turNo).isEmpty())
        return std::nullopt;
    QSqlQuery query =
        SqlStatement::run(data_.ZCon(), QStringLiteral("SELECT * FROM TUR WHERE TURNO = ?"),
                          {int(turNo)}, ReadFailure);
    if (!query.next())
        return std::nullopt;
    TourDocument tour = header(query.record());
    readStartTimes(tour);
    readCheckpoints(tour);
    return tour;
}

void TourStore::readStartTimes(TourDocument& tour) const {
    QSqlQuery query = SqlStatement::run(
        data_.ZCon(), QStringLiteral("SELECT SAAT FROM TUR2 WHERE TURNO = ? ORDER BY SIRA"),
        {tour.number}, ReadFailure);
    while (query.next())
        tour.startTimes.append(query.value(0).toTime());
}

// The point 0 reads "YOK", as the window's chooser shows it; a point whose
// definition is gone has no name.
void TourStore::readCheckpoints(TourDocument& tour) const {
    // The join keeps checkpoints whose definition is gone. The test on D.TIP belongs in the ON
    // clause; in the WHERE clause it would drop those rows, and a tour read and saved again would
    // lose them.
    QSqlQuery query = SqlStatement::run(
        data_.ZCon(),
        QStringLiteral("SELECT P.SIRA, P.NOKTA, P.SURE1, P.SURE2, D.AD FROM TUR1 P "
                       "LEFT JOIN TANIMLAR D ON D.TIP = 2 AND D.SICIL = P.NOKTA "
                       "WHERE P.TURNO = ? ORDER BY P.SIRA"),
        {tour.number}, ReadFailure);
    while (query.next()) {
        TourCheckpoint point;
        point.position = query.value(0).toInt();
        point.point = query.value(1).toInt();
        point.shortest = query.value(2).toTime();
        point.longest = query.value(3).toTime();
        point.pointName =
            point.point == 0 ? CheckpointChooser::NoPointName : query.value(4).toString();
        tour.checkpoints.append(point);
    }
}

QString TourStore::problem(const TourDocument& tour) const {
    // The first problem in this order is the one reported. The checks that need the database come
    // last, and run only when the document's own values are in order.
    for (const QString& problem :
         {TourRules::numberProblem(tour.number), TourRules::nameProblem(tour.name),
          TourRules::pointCountProblem(tour.pointCount), checkpointsCountProblem(tour),
          startTimesProblem(tour)}) {
        if (!problem.isEmpty())
            return problem;
    }
    return checkpointProblem(tour);
}

QString TourStore::checkpointProblem(const TourDocument& tour) const {
    // Point 0 stands for no checkpoint and has no definition to be found, so it is put among the
    // known ones beforehand.
    QSet<int> known{0};
    for (const CheckpointChooser::Choice& choice : CheckpointChooser::choices(data_.ZCon()))
        known.insert(choice.sicil);
    // Positions must differ but need not be consecutive or sorted: 1, 5, 3 passes, while 1, 5, 5
    // is refused at the third checkpoint.
    QSet<int> positions;
    for (const TourCheckpoint& point : tour.checkpoints) {
        // Each later test runs only while no problem has been found, so a checkpoint with several
        // faults is reported by the first of them.
        QString problem = TourRules::positionProblem(point.position);
        if (problem.isEmpty() && positions.contains(point.position))
            problem = QStringLiteral("%1. sıra iki kez verildi.").arg(point.position);
        if (problem.isEmpty())
            problem = TourRules::pointProblem(point.point);
        if (problem.isEmpty() && !known.contains(point.point))
            problem = QStringLiteral("%1 numaralı kontrol noktası tanımlı değil (%2. sıra).")
                          .arg(point.point)
                          .arg(point.position);
        if (!problem.isEmpty())
            return problem;
        positions.insert(point.position);
    }
    return QString();
}

void TourStore::save(const TourDocument& tour) {
    // Checked before the transaction begins, since beginning one commits what the connection held;
    // a refused tour thus leaves the connection's work alone.
    const QString refusal = problem(tour);
    if (!refusal.isEmpty())
        throw AppError(refusal);
    MainTransaction transaction(data_);
    // Deleting first lets one path both create and replace: for a new number it removes nothing,
    // for an existing one it keeps old checkpoints and start times from mixing with the new.
    deleteRows(tour.number);
    insertTour(tour);
    insertCheckpoints(tour);
    insertStartTimes(tour);
    transaction.commit();
}

TourDocument TourStore::remove(qint64 turNo) {
    // The whole tour is read before the deletion, because it is returned to the caller and can no
    // longer be read afterwards.
    const std::optional<TourDocument> tour = find(turNo);
    if (!tour)
        throw AppError(QStringLiteral("%1 numaralı tur tanımlı değil.").arg(turNo));
    MainTransaction transaction(data_);
    deleteRows(tour->number);
    transaction.commit();
    return *tour;
}

// The start times first, then the checkpoints, then the tour.
void TourStore::deleteRows(int turNo) {
    // A table name cannot be bound as a parameter, so it is put into the text from this fixed
    // list; the number is bound.
    for (const char* table : {"TUR2", "TUR1", "TUR"}) {
        SqlStatement::run(
            data_.ZCon(),
            QStringLiteral("DELETE FROM %1 WHERE TURNO = ?").arg(QLatin1String(table)), {turNo},
            QStringLiteral("Tur silinemedi: "));
    }
}

// The placeholders are filled by position, so the values must stay in the order of the column
// list.
void TourStore::insertTour(const TourDocument& tour) {
    SqlStatement::run(
        data_.ZCon(),
        QStringLiteral("INSERT INTO TUR (TURNO, AD, TBASMIN, TBASMAX, TBITMIN, TBITMAX, "
                       "TSUREMIN, TSUREMAX, NMIN, NMAX, SIRALI) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {tour.number, textValue(tour.name), timeValue(tour.earlyStart), timeValue(tour.lateStart),
         timeValue(tour.earlyEnd), timeValue(tour.lateEnd), timeValue(tour.shortestPatrol),
         timeValue(tour.longestPatrol), optionalValue(tour.fewestPoints), tour.pointCount,
         tour.inOrder ? QStringLiteral("T") : QStringLiteral("F")},
        WriteFailure);
}

void TourStore::insertCheckpoints(const TourDocument& tour) {
    // Prepared once and executed for each checkpoint with fresh values. The point's name is not
    // written, as it belongs to the definition.
    QSqlQuery insert = SqlStatement::prepare(
        data_.ZCon(),
        QStringLiteral(
            "INSERT INTO TUR1 (TURNO, SIRA, NOKTA, SURE1, SURE2) VALUES (?, ?, ?, ?, ?)"),
        WriteFailure);
    for (const TourCheckpoint& point : tour.checkpoints)
        SqlStatement::execute(insert,
                              {tour.number, point.position, point.point, timeValue(point.shortest),
                               timeValue(point.longest)},
                              WriteFailure);
}

// SIRA is left to the database's generator, which numbers the rows in the
// order they are written: the order the start times are listed in.
void TourStore::insertStartTimes(const TourDocument& tour) {
    // The times are bound without timeValue(), since problem() has already refused a tour with an
    // unset start.
    QSqlQuery insert = SqlStatement::prepare(
        data_.ZCon(), QStringLiteral("INSERT INTO TUR2 (TURNO, SAAT) VALUES (?, ?)"), WriteFailure);
    for (const QTime& start : tour.startTimes)
        SqlStatement::execute(insert, {tour.number, start}, WriteFailure);
}
