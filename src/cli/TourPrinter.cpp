/*
 * Builds both forms of the output for tours, a JSON object and Turkish text, and hands the pair to
 * DefinitionRowsPrinter::print. text() is the full layout that printTour sends as it is and
 * printDeleted puts under a heading, while printList writes a shorter line for each tour.
 */
#include "TourPrinter.h"

#include "CliContext.h"
#include "DefinitionRowsPrinter.h"
#include "TourJson.h"

#include <QJsonArray>

namespace {

// An unset QTime is invalid and prints as "-", whereas midnight is a valid time and still prints
// as one.
QString timeOrDash(const QTime& time) {
    return time.isValid() ? TourJson::timeText(time) : QStringLiteral("-");
}

QString yesNo(bool yes) {
    return yes ? QStringLiteral("Evet") : QStringLiteral("Hayır");
}

} // namespace

QString TourPrinter::text(const TourDocument& tour) {
    QStringList starts;
    for (const QTime& start : tour.startTimes)
        starts.append(timeOrDash(start));
    // Each block is filled by itself before the blocks are joined, and the name goes in last in
    // its block, so a tour name containing "%1" cannot swallow a value meant for a later line.
    return QStringLiteral("Tur No: %1\nTur Adı: %2\n").arg(tour.number).arg(tour.name) +
           QStringLiteral("Erken başlama payı: %1\nGeç başlama payı: %2\n")
               .arg(timeOrDash(tour.earlyStart), timeOrDash(tour.lateStart)) +
           QStringLiteral("Erken bitirme payı: %1\nGeç bitirme payı: %2\n")
               .arg(timeOrDash(tour.earlyEnd), timeOrDash(tour.lateEnd)) +
           QStringLiteral("En az süre: %1\nEn fazla süre: %2\n")
               .arg(timeOrDash(tour.shortestPatrol), timeOrDash(tour.longestPatrol)) +
           QStringLiteral("En az nokta: %1\nNokta sayısı: %2\nSıralı: %3\n")
               .arg(tour.fewestPoints ? QString::number(*tour.fewestPoints) : QStringLiteral("-"))
               .arg(tour.pointCount)
               .arg(yesNo(tour.inOrder)) +
           QStringLiteral("Başlangıç saatleri: %1\n").arg(starts.join(QStringLiteral(", "))) +
           checkpointLines(tour);
}

QString TourPrinter::checkpointLines(const TourDocument& tour) {
    QString lines = QStringLiteral("Kontrol noktaları:\n");
    // The last three texts go in through one arg() call, which replaces their markers in a single
    // pass, so a "%4" inside a point's name stays as typed. A tour without checkpoints leaves just
    // the heading.
    for (const TourCheckpoint& point : tour.checkpoints)
        lines += QStringLiteral("  %1. %2 %3  en az %4, en fazla %5\n")
                     .arg(point.position)
                     .arg(point.point)
                     .arg(point.pointName, timeOrDash(point.shortest), timeOrDash(point.longest));
    return lines;
}

void TourPrinter::printTour(CliContext& context, const TourDocument& tour) {
    DefinitionRowsPrinter::print(context, TourJson::document(tour), text(tour));
}

void TourPrinter::printList(CliContext& context, const QList<TourDocument>& tours) {
    QJsonArray array;
    QString lines;
    // One pass fills both forms, so the JSON array and the text lines keep the tours in the same
    // order.
    for (const TourDocument& tour : tours) {
        array.append(TourJson::header(tour));
        lines += QStringLiteral("%1  %2  nokta: %3  sıralı: %4\n")
                     .arg(tour.number)
                     .arg(tour.name)
                     .arg(tour.pointCount)
                     .arg(yesNo(tour.inOrder));
    }
    // Added after the loop, so an empty list still prints "Tur Sayısı: 0".
    lines += QStringLiteral("Tur Sayısı: %1\n").arg(tours.size());
    DefinitionRowsPrinter::print(
        context, {{QStringLiteral("tours"), array}, {QStringLiteral("count"), int(tours.size())}},
        lines);
}

// Works from the document it is given, without a lookup, so the tour's row need not exist any
// more.
void TourPrinter::printDeleted(CliContext& context, const TourDocument& tour) {
    DefinitionRowsPrinter::print(context, {{QStringLiteral("deleted"), TourJson::document(tour)}},
                                 QStringLiteral("Silindi:\n") + text(tour));
}
