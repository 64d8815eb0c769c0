#pragma once

#include "TourDocument.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

#include <optional>

class TFrZData;

// Tours as whole documents on the main connection, for vardelon-cli and the
// tour window's deletion. A save creates or replaces one tour, its start times
// and its checkpoints; a removal takes all three away. Either happens in one
// transaction of its own (what the connection held before is committed first),
// so a failure leaves every table as it was. Every failure is an AppError with a
// Turkish text.
class TourStore {
public:
    explicit TourStore(TFrZData& data);

    // Every tour by number, without start times and checkpoints.
    QList<TourDocument> list() const;
    // The whole tour; nothing when there is none numbered `turNo`.
    std::optional<TourDocument> find(qint64 turNo) const;
    // Why `tour` cannot be saved as it is; empty when it can. The window's rules:
    // the number, the name, NMAX and exactly that many checkpoints at distinct
    // positions, each point 0 or a checkpoint definition that fits NOKTA, and a
    // time for every start.
    QString problem(const TourDocument& tour) const;
    // Saves `tour` in place of the tour of its number (if any). The start times
    // are numbered by the database in the order given. Point names are not read.
    void save(const TourDocument& tour);
    // Deletes the tour's start times, its checkpoints and the tour; returns it as
    // it was. AppError when there is no such tour.
    TourDocument remove(qint64 turNo);

    // A tour's header from a row of TUR.
    static TourDocument header(const QSqlRecord& row);

private:
    void readStartTimes(TourDocument& tour) const;
    void readCheckpoints(TourDocument& tour) const;
    QString checkpointProblem(const TourDocument& tour) const;
    void deleteRows(int turNo);
    void insertTour(const TourDocument& tour);
    void insertCheckpoints(const TourDocument& tour);
    void insertStartTimes(const TourDocument& tour);

    TFrZData& data_;
};
