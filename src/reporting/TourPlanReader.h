#pragma once

#include "audit/TourPlan.h"

#include <QSqlDatabase>

#include <optional>

// Reads the plan of one tour from TUR, TUR1 and TUR2 as the audit wants it: the
// points in NOKTA order with the names of their checkpoints, the start times in
// the order they were entered (SIRA).
class TourPlanReader {
public:
    explicit TourPlanReader(const QSqlDatabase& database) : database_(database) {}

    // The tour numbered `turNo`; nothing when there is no such tour. Raises
    // AppError with the server's message when a query fails.
    std::optional<TourPlan> read(qint32 turNo) const;

private:
    bool readTour(qint32 turNo, TourPlan& plan) const;
    void readPoints(TourPlan& plan) const;
    void readStartTimes(TourPlan& plan) const;

    QSqlDatabase database_;
};
