#pragma once

#include "definitions/TourDocument.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// A tour as the JSON object `tour show --json` prints and `tour save` reads.
// Keys (column in brackets): number (TURNO), name (AD), earlyStart (TBASMIN),
// lateStart (TBASMAX), earlyEnd (TBITMIN), lateEnd (TBITMAX), shortestPatrol
// (TSUREMIN), longestPatrol (TSUREMAX), fewestPoints (NMIN), pointCount (NMAX),
// inOrder (SIRALI "T"), startTimes (TUR2.SAAT in the order entered) and
// checkpoints (TUR1 by SIRA: position, point, pointName, shortest (SURE1),
// longest (SURE2)). Times are "hh:nn" ("hh:nn:ss" when they carry seconds),
// null when not set; pointName is printed and not read back.
class TourJson {
public:
    // The TUR row alone, as `tour list` prints each tour.
    static QJsonObject header(const TourDocument& tour);
    static QJsonObject document(const TourDocument& tour);
    // The tour in `object`, which must have exactly the keys document() prints
    // (pointName may be left out); otherwise nothing and `problem` says why.
    static std::optional<TourDocument> read(const QJsonObject& object, QString& problem);

    static QString timeText(const QTime& time);
};
