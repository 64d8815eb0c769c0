#pragma once

#include "ReadReportLayout.h"
#include "storage/RecordQueryReader.h"

#include <QList>

#include <optional>

// "Güvenlik Görevlisi Raporu": every read of the period in probe and time order,
// each guard's name on its own read and a rule above the first read after it.
// Metal contacts and bursts of unknown TOMs show their warning in red under
// "Kontrol Noktası", events their name in red under "Olay".
class TRpGuv : public ReadReportLayout {
public:
    TRpGuv(const ReadReportHeader& header, std::vector<ListedRow> rows);

    // The printed rows of `reads`. With `selected`, a guard's read and the reads
    // after it up to the next guard read print only when the guard is selected;
    // reads before the first guard read then belong to nobody and do not print.
    static std::vector<ListedRow> rowsOf(const QList<PatrolRead>& reads,
                                         const std::optional<QList<int>>& selected);

protected:
    int alignmentOf(int column, const ListedRow& row) const override;
};
