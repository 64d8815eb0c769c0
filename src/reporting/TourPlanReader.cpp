#include "TourPlanReader.h"

#include "storage/SqlStatement.h"

#include <QSqlQuery>
#include <QTime>

#include <limits>

namespace {

// The tour number goes in as a bound value, never as text of the statement.
QSqlQuery run(const QSqlDatabase& database, const QString& sql, qint32 turNo) {
    return SqlStatement::run(database, sql, {turNo}, QStringLiteral("Tur tanımı okunamadı: "));
}

// TIME columns hold a time of day or a length of time; an empty one is none.
AuditTime timeValue(const QVariant& value) {
    return value.isNull() ? 0 : value.toTime().msecsSinceStartOfDay();
}

} // namespace

std::optional<TourPlan> TourPlanReader::read(qint32 turNo) const {
    // TURNO is a SMALLINT: a number beyond it names no tour (and binding it
    // would only make the server refuse the conversion).
    if (turNo < std::numeric_limits<qint16>::min() || turNo > std::numeric_limits<qint16>::max())
        return std::nullopt;
    TourPlan plan;
    if (!readTour(turNo, plan))
        return std::nullopt;
    readPoints(plan);
    readStartTimes(plan);
    return plan;
}

bool TourPlanReader::readTour(qint32 turNo, TourPlan& plan) const {
    QSqlQuery tour = run(database_,
                         QStringLiteral("select AD, TBASMIN, TBASMAX, TSUREMIN, TSUREMAX, SIRALI "
                                        "from TUR where TURNO = ?"),
                         turNo);
    if (!tour.next())
        return false;
    plan.TURNO = turNo;
    plan.AD = tour.value(0).toString();
    plan.TBASMIN = timeValue(tour.value(1));
    plan.TBASMAX = timeValue(tour.value(2));
    plan.TSUREMIN = timeValue(tour.value(3));
    plan.TSUREMAX = timeValue(tour.value(4));
    plan.SIRALI = tour.value(5).toString().trimmed(); // CHAR(1) comes back padded
    return true;
}

void TourPlanReader::readPoints(TourPlan& plan) const {
    // A row without a point sorts as point 0, where the audit puts it.
    QSqlQuery points =
        run(database_,
            QStringLiteral("select coalesce(T.NOKTA, 0), coalesce(T.SIRA, 0), T.SURE1, T.SURE2, "
                           "TA.AD from TUR1 T left join TANIMLAR TA on TA.TIP = 2 and "
                           "TA.SICIL = T.NOKTA where T.TURNO = ? "
                           "order by coalesce(T.NOKTA, 0), T.SIRA"),
            plan.TURNO);
    while (points.next()) {
        TourPoint point;
        point.NOKTA = points.value(0).toInt();
        point.SIRA = points.value(1).toInt();
        point.SURE1 = timeValue(points.value(2));
        point.SURE2 = timeValue(points.value(3));
        point.name = points.value(4).toString();
        plan.points.push_back(point);
    }
}

void TourPlanReader::readStartTimes(TourPlan& plan) const {
    QSqlQuery times =
        run(database_, QStringLiteral("select SAAT from TUR2 where TURNO = ? order by SIRA"),
            plan.TURNO);
    while (times.next())
        plan.startTimes.push_back(timeValue(times.value(0)));
}
