#pragma once

#include "ComplianceCounts.h"

#include <QDate>
#include <QString>

#include <vector>

// The figures of one tour on one day.
struct ComplianceDay {
    QDate date;
    qint32 turNo = 0;
    ComplianceCounts counts;
};

// How often a checkpoint was left unchecked (in started patrols and in missed
// slots alike) and how often it was read out of order.
struct CheckpointCompliance {
    qint32 sicil = 0;
    QString name;
    qint32 unchecked = 0;
    qint32 outOfOrder = 0;
};

// The patrols a guard started and how many of them had an error.
struct GuardCompliance {
    qint32 sicil = 0;
    QString name;
    qint32 patrols = 0;
    qint32 faulty = 0;
};

// The compliance of some tours over a period: the days in date and tour order,
// the checkpoints most often unchecked first, the guards with the most faulty
// patrols first, and the totals of every day.
struct ComplianceSummary {
    std::vector<ComplianceDay> days;
    std::vector<CheckpointCompliance> checkpoints;
    std::vector<GuardCompliance> guards;
    ComplianceCounts totals;
};
