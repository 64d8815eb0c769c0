#pragma once

#include "logs/OperationLogRow.h"

#include <QDate>
#include <QString>

#include <vector>

// Day files of the operation log for the benchmarks: `days` files from
// `firstDay` on, each of `entriesPerDay` entries of every kind a few seconds
// apart through the working day, some with a Turkish text.
class DayLogFiles {
public:
    static void write(const QString& folder, const QDate& firstDay, int days, int entriesPerDay);
    // The rows the viewer makes of the day files in `folder`, in its order; read
    // before a baseline's clock starts.
    static std::vector<OperationLogRow> rows(const QString& folder);
};
