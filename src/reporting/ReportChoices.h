#pragma once

#include "ReportKind.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// What the operator chose for one report, in the report window or on the
// command line: the kind, the period, the probe, the tour and the subjects.
struct ReportChoices {
    ReportKind kind = ReportKind::Guard;
    // The period as chosen; the tour reports use the dates only.
    QDateTime start;
    QDateTime end;
    int probe = 0;     // the probe's SNO; 0 for every probe
    QString probeText; // as the probe list shows it ("Hepsi..." or "SNO ; AD")
    int tour = 0;      // the tour's TURNO (tour reports)
    QString tourText;  // as the tour list shows it ("TURNO ; AD")
    // The SICIL of the selected guards or checkpoints; none when every one is reported.
    std::optional<QList<int>> selected;
    // Whether the printed rows are listed besides the pages. The command line
    // prints them; the window and the exports need the pages only, and a year's
    // rows would hold several hundred megabytes next to its pages.
    bool listRows = true;
};
