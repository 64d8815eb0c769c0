#pragma once

#include <QList>
#include <QString>
#include <QTime>

#include <optional>

// One checkpoint of a tour (a row of TUR1). A null QTime is a limit that was
// never set (NULL in the table).
struct TourCheckpoint {
    int position = 0;  // SIRA
    int point = 0;     // NOKTA: the SICIL of a checkpoint definition, 0 for none
    QString pointName; // read with the row; never written
    QTime shortest;    // SURE1
    QTime longest;     // SURE2

    bool operator==(const TourCheckpoint&) const = default;
};

// A tour as one piece: its TUR row, its start times (TUR2) in the order they
// were entered and its checkpoints (TUR1) by position. A null QTime stands for
// a time never set; an empty name for no name.
struct TourDocument {
    int number = 0;                  // TURNO
    QString name;                    // AD
    QTime earlyStart;                // TBASMIN: how much earlier than a start a patrol may begin
    QTime lateStart;                 // TBASMAX: how much later than a start a patrol may begin
    QTime earlyEnd;                  // TBITMIN
    QTime lateEnd;                   // TBITMAX
    QTime shortestPatrol;            // TSUREMIN
    QTime longestPatrol;             // TSUREMAX
    std::optional<int> fewestPoints; // NMIN
    int pointCount = 0;              // NMAX: the number of checkpoints kept
    bool inOrder = false;            // SIRALI "T"
    QList<QTime> startTimes;
    QList<TourCheckpoint> checkpoints;

    bool operator==(const TourDocument&) const = default;
};
