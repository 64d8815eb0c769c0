#pragma once

#include "ReadReportLayout.h"
#include "storage/RecordQueryReader.h"

#include <QList>

#include <optional>

class GuardWalk;

// "Kontrol Noktası Raporu": the checkpoint reads of the period grouped by point
// (then in time order), the point's name and a rule under its first read, the
// time since the point's previous read on the others, and the guard who carried
// the probe at each read.
class TRpNok : public ReadReportLayout {
public:
    TRpNok(const ReadReportHeader& header, std::vector<ListedRow> rows);

    // The printed rows of the checkpoint reads `reads`; the guards are found in
    // `guards`. With `selected` only the selected points print.
    static std::vector<ListedRow> rowsOf(QList<PatrolRead> reads, const GuardWalk& guards,
                                         const std::optional<QList<int>>& selected);
};
