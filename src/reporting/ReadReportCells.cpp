/*
 * Turns the times of reads into cell texts and joins finished cells with one colour each into a
 * row.
 */
#include "ReadReportCells.h"

#include "core/TurkishFormat.h"

QString ReadReportCells::time(const PatrolRead& read) {
    return TurkishFormat::format(TurkishFormat::longDateFormat(), read.ZAMAN);
}

QString ReadReportCells::interval(const PatrolRead* previous, const PatrolRead& read) {
    if (previous == nullptr || previous->KALEMNO != read.KALEMNO)
        return {};
    return duration(previous->ZAMAN, read.ZAMAN);
}

QString ReadReportCells::duration(double from, double to) {
    if (to < from)
        return {};
    // The difference is a part of a day: five minutes are 5 / 1440.
    return TurkishFormat::format(TurkishFormat::longTimeFormat(), to - from);
}

ListedRow ReadReportCells::row(QStringList cells, std::optional<int> red, const QString& line) {
    ListedRow row;
    // The colour names are literals: a month's rows take no string of their own
    // for each cell's colour.
    row.colours.reserve(cells.size());
    // An empty optional equals no column, so without `red` the whole row is black.
    for (int column = 0; column < cells.size(); ++column)
        row.colours << (red == column ? QStringLiteral("red") : QStringLiteral("black"));
    // Moved only now, because the loop above still needs the number of cells.
    row.cells = std::move(cells);
    row.line = line;
    row.band = QStringLiteral("detail");
    return row;
}
