#pragma once

#include "storage/RecordQueryReader.h"

#include <QList>
#include <QString>

#include <optional>

// The reads around a report's rows, in probe, time and record order, for finding
// who carried a probe when a point or an event was read. Every walk stays within
// the probe of the read it starts from: another probe's guard carried another probe.
class GuardWalk {
public:
    explicit GuardWalk(QList<PatrolRead> reads);

    // The place of `read` (same probe, record number and time); none when the
    // reads do not hold it.
    std::optional<qsizetype> find(const PatrolRead& read) const;
    // The read after `index` on the same probe, if any.
    const PatrolRead* next(qsizetype index) const;
    // The guard of the nearest guard read at or before `index` on the same probe:
    // the guard's name, "Bulunamadı: " + SICIL when the guard has no definition,
    // empty when the probe has no earlier guard read.
    QString guardAt(qsizetype index) const;

private:
    QList<PatrolRead> reads_;
};
