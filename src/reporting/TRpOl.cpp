/*
 * Builds the event rows in one pass over the reads: an event is printed with its time, interval
 * and name, any other read only when the walk shows an event right after it. The rows are made
 * first and handed to the constructor, where an empty list selects the taller header and the
 * message text.
 */
#include "TRpOl.h"

#include "GuardWalk.h"
#include "ReadReportCells.h"
#include "ReportFonts.h"

namespace {

// Counted from zero: the event's name is the fifth cell.
constexpr int EventColumn = 4;

// A checkpoint read is reported when the next read of its probe is an event;
// the guard is the one who carried the probe then.
std::optional<QString> guardOfEvent(const PatrolRead& read, const GuardWalk& around) {
    const std::optional<qsizetype> at = around.find(read);
    if (!at)
        return std::nullopt;
    const PatrolRead* next = around.next(*at);
    if (!next || next->TIP != 3)
        return std::nullopt;
    // The guard is taken at the event's position, not at the checkpoint read's; the check on next
    // has shown that this position exists.
    return around.guardAt(*at + 1);
}

} // namespace

// The rows are passed on without a move, because rows.empty() is still needed in the body.
TRpOl::TRpOl(const ReadReportHeader& header, std::vector<ListedRow> rows)
    : ReadReportLayout(QStringLiteral("Olay Raporu"), guardAndEventColumns(), header, rows,
                       rows.empty() ? MessageHeaderHeight : HeaderHeight) {
    Label& LbMsg =
        pageHeader().addLabel(QRect(0, HeaderHeight + 40, 1900, 80),
                              FontSpec{ReportFonts::family(), 12, true}, Qt::AlignCenter);
    LbMsg.text = rows.empty() ? noEventText() : QString();
}

QString TRpOl::noEventText() {
    return QStringLiteral("Bu Tarih Aralığında Herhangi Bir Olay Olmamıştır.");
}

std::vector<ListedRow> TRpOl::rowsOf(const QList<PatrolRead>& reads, const GuardWalk& around) {
    std::vector<ListedRow> rows;
    const PatrolRead* previous = nullptr;
    for (const PatrolRead& read : reads) {
        if (read.TIP == 3) {
            rows.push_back(
                ReadReportCells::row({QString(), QString(), ReadReportCells::time(read),
                                      ReadReportCells::interval(previous, read), read.AD},
                                     EventColumn));
        } else if (const std::optional<QString> guard = guardOfEvent(read, around)) {
            rows.push_back(ReadReportCells::row(
                {*guard, read.AD, ReadReportCells::time(read), QString(), QString()}, std::nullopt,
                QStringLiteral("below")));
        }
        // Moves on for every read, printed or not, so an event is measured from the read just
        // before it in the list.
        previous = &read;
    }
    return rows;
}
