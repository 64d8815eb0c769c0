/*
 * Turns a sequence of patrol reads into the five-cell rows of a guard report. rowsOf walks the
 * reads in order, decides by the latest guard read whether they are printed, and lets guardRow
 * place a read's texts by its TIP.
 */
#include "TRpGuv.h"

#include "ReadReportCells.h"

namespace {

constexpr int PointColumn = 1;

// The point column's text; the warnings of the probe itself stand in for a point.
QString pointText(const PatrolRead& read) {
    switch (read.TIP) {
    case 2:
        return read.AD;
    case 32:
        return QStringLiteral("Vardelon ucuna metal temas etmiş.");
    case 64:
        return QStringLiteral("Vardelon'e Ardarda Çok Sayıda Tanımsız TOM dokundurulmuş");
    default:
        return {};
    }
}

// An event (TIP 3) has its name in the fifth cell, index 4, in red; a warning (32 or 64) is red in
// the point column. The cells must follow the order of guardAndEventColumns.
ListedRow guardRow(const PatrolRead& read, const PatrolRead* previous) {
    const bool guard = read.TIP == 1;
    const bool warning = read.TIP == 32 || read.TIP == 64;
    const bool event = read.TIP == 3;
    std::optional<int> red;
    if (warning)
        red = PointColumn;
    else if (event)
        red = 4;
    const QString line = previous && previous->TIP == 1 ? QStringLiteral("above") : QString();
    return ReadReportCells::row({guard ? read.AD : QString(), pointText(read),
                                 ReadReportCells::time(read),
                                 guard ? QString() : ReadReportCells::interval(previous, read),
                                 event ? read.AD : QString()},
                                red, line);
}

} // namespace

TRpGuv::TRpGuv(const ReadReportHeader& header, std::vector<ListedRow> rows)
    : ReadReportLayout(QStringLiteral("Güvenlik Görevlisi Raporu"), guardAndEventColumns(), header,
                       std::move(rows)) {}

std::vector<ListedRow> TRpGuv::rowsOf(const QList<PatrolRead>& reads,
                                      const std::optional<QList<int>>& selected) {
    std::vector<ListedRow> rows;
    bool printing = !selected.has_value();
    const PatrolRead* previous = nullptr;
    for (const PatrolRead& read : reads) {
        // A guard read switches printing for itself and the reads up to the next guard. With 7
        // selected, guard 7 and the points after it are printed, guard 9 and its points are not;
        // reads before the first guard are left out.
        if (selected && read.TIP == 1)
            printing = selected->contains(read.SICIL);
        if (printing)
            rows.push_back(guardRow(read, previous));
        // Skipped reads count as previous too, so the line and the interval follow the full list,
        // not the printed rows.
        previous = &read;
    }
    return rows;
}

int TRpGuv::alignmentOf(int column, const ListedRow& row) const {
    // The probe's warnings stand out from the points' names by their side too.
    if (column == PointColumn && row.colours.value(column) == QLatin1String("red"))
        return Qt::AlignRight | Qt::AlignVCenter;
    return ReadReportLayout::alignmentOf(column, row);
}
