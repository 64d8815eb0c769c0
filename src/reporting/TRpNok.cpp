/*
 * Builds the rows by sorting the reads so that those of one point stand together, then walking
 * them once and comparing each read with the one before it. That comparison decides whether a row
 * carries the point's name and rule or an interval, while the guard is looked up in the GuardWalk.
 */
#include "TRpNok.h"

#include "GuardWalk.h"
#include "ReadReportCells.h"

#include <algorithm>
#include <tuple>

namespace {

std::vector<ReadReportColumn> checkpointColumns() {
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        {QStringLiteral("Kontrol Noktası"), 0, 500, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Güvenlik Görevlisi"), 530, 600, left},
        {QStringLiteral("Zaman"), 1150, 340, left},
        {QStringLiteral("Süre"), 1500, 200, left},
    };
}

QString guardOf(const PatrolRead& read, const GuardWalk& guards) {
    const std::optional<qsizetype> at = guards.find(read);
    // A read that the walk does not hold prints with an empty guard name.
    return at ? guards.guardAt(*at) : QString();
}

} // namespace

TRpNok::TRpNok(const ReadReportHeader& header, std::vector<ListedRow> rows)
    : ReadReportLayout(QStringLiteral("Kontrol Noktası Raporu"), checkpointColumns(), header,
                       std::move(rows)) {}

std::vector<ListedRow> TRpNok::rowsOf(QList<PatrolRead> reads, const GuardWalk& guards,
                                      const std::optional<QList<int>>& selected) {
    // The list is taken by value, so the caller's order stays as it was. Reads with equal keys
    // keep their incoming order.
    std::stable_sort(reads.begin(), reads.end(), [](const PatrolRead& a, const PatrolRead& b) {
        return std::tie(a.TIP, a.SICIL, a.ZAMAN) < std::tie(b.TIP, b.SICIL, b.ZAMAN);
    });
    std::vector<ListedRow> rows;
    const PatrolRead* previous = nullptr;
    for (const PatrolRead& read : reads) {
        const bool firstOfPoint = !previous || previous->SICIL != read.SICIL;
        // The interval is the point's own, whichever probe read it before.
        const QString interval =
            firstOfPoint ? QString() : ReadReportCells::duration(previous->ZAMAN, read.ZAMAN);
        // The pointer stays valid because the list is not changed after the sort. Reads of one
        // point at 10:00 and 10:30 give a named row, then one with the time between them.
        previous = &read;
        if (selected && !selected->contains(read.SICIL))
            continue;
        rows.push_back(
            ReadReportCells::row({firstOfPoint ? read.AD : QString(), guardOf(read, guards),
                                  ReadReportCells::time(read), interval},
                                 std::nullopt, firstOfPoint ? QStringLiteral("below") : QString()));
    }
    return rows;
}
