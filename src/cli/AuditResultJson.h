#pragma once

#include "audit/TourAudit.h"
#include "audit/TourAuditPeriod.h"

#include <QJsonObject>

// The three reports of the tour audit.
enum class AuditReport { Audited, Errors, Unchecked };

// The results of one tour audit as one JSON object: the period, the sixteen
// counters, HataVar, the patrols with their reads (audited and errors reports)
// and the records of the unchecked-point audit. Date-times are "dd.mm.yyyy
// hh:nn:ss" always with the seconds; error lines and point names are arrays
// of lines.
//
// The errors report lists the patrols with an error only, as its printed form
// does; its counters still count every patrol.
class AuditResultJson {
public:
    static QJsonObject of(const TourAuditPeriod& period, const TourAudit& audit,
                          AuditReport report);
};
