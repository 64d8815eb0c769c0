#pragma once

#include "AuditTime.h"

#include <QString>

#include <vector>

// One checkpoint row of a tour (TUR1) with the name of its checkpoint definition.
struct TourPoint {
    qint32 NOKTA = 0;    // SICIL of a checkpoint; 0 or less for "no point"
    qint32 SIRA = 0;     // position within a patrol when the tour is ordered
    AuditTime SURE1 = 0; // shortest interval before this point is read
    AuditTime SURE2 = 0; // longest interval; both must be non-zero to be tested
    QString name;        // AD of the TANIMLAR row of TIP 2, empty when there is none
};

// The plan of one tour as the audit reads it: the TUR row, its TUR1 rows in NOKTA
// order and its TUR2 start times in SIRA order. Tolerances and durations are
// lengths of time.
struct TourPlan {
    qint32 TURNO = 0;
    QString AD;
    AuditTime TBASMIN = 0;             // a patrol may start this much before a scheduled start
    AuditTime TBASMAX = 0;             // ... and this much after it
    AuditTime TSUREMIN = 0;            // shortest patrol; 0 switches the duration check off
    AuditTime TSUREMAX = 0;            // longest patrol; 0 likewise; also the last slot's length
    QString SIRALI;                    // order flag as stored ("T" or "F" from the tour editor)
    std::vector<TourPoint> points;     // TUR1, ascending NOKTA (then SIRA)
    std::vector<AuditTime> startTimes; // TUR2.SAAT as times of day, in SIRA order

    // The points must be read in their SIRA order: the flag starts with T, t, Y or y.
    bool isOrdered() const;
    // The first row with this NOKTA, or null when the tour has none.
    const TourPoint* pointNumbered(qint32 nokta) const;
    // The rows with NOKTA > 0, in NOKTA order: the points a patrol must visit.
    std::vector<const TourPoint*> realPoints() const;
};
