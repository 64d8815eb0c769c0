#pragma once

#include "ReportListing.h"
#include "storage/RecordQueryReader.h"

#include <QString>

#include <optional>

// The texts of a read report's cells and the rows made of them.
class ReadReportCells {
public:
    // ZAMAN as the reports show it: "15.06.2014 08:01:00".
    static QString time(const PatrolRead& read);
    // The time since `previous` ("00:05:00"); empty when there is no previous read
    // of the same probe, since a difference across probes or from nothing means
    // nothing, and never negative.
    static QString interval(const PatrolRead* previous, const PatrolRead& read);
    // The time from `from` to `to` ("00:05:00"); empty when `to` is earlier.
    static QString duration(double from, double to);
    // A detail row of `cells`, black unless `red` names a column.
    static ListedRow row(QStringList cells, std::optional<int> red = std::nullopt,
                         const QString& line = {});
};
