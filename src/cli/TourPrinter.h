#pragma once

#include "definitions/TourDocument.h"

#include <QList>
#include <QString>

struct CliContext;

// How the tour actions print tours: one JSON object with --json (TourJson),
// otherwise lines for a person to read.
class TourPrinter {
public:
    // The whole tour (`tour show`, `tour save`).
    static void printTour(CliContext& context, const TourDocument& tour);
    // One line per tour and the count (`tour list`).
    static void printList(CliContext& context, const QList<TourDocument>& tours);
    // The tour that was deleted (`tour delete`).
    static void printDeleted(CliContext& context, const TourDocument& tour);

private:
    static QString text(const TourDocument& tour);
    static QString checkpointLines(const TourDocument& tour);
};
