#pragma once

#include "reporting/ComplianceSummary.h"

#include <QString>

#include <vector>

class QTableWidget;
class QWidget;

// The tables of the compliance window: the checkpoints most often left
// unchecked and the guards with the most faulty patrols, ten at most each, in
// the summary's order; and the line of the period's totals.
class ComplianceTables {
public:
    static constexpr int MostRows = 10;

    // Empty read-only tables with their Turkish column captions.
    static QTableWidget* checkpointTable(QWidget* parent);
    static QTableWidget* guardTable(QWidget* parent);

    static void showCheckpoints(QTableWidget* table,
                                const std::vector<CheckpointCompliance>& checkpoints);
    static void showGuards(QTableWidget* table, const std::vector<GuardCompliance>& guards);

    // "Planlanan Devriye: 21   Normal: 12   Uyum Oranı: %23,8   Nokta Kapsamı: %65,8";
    // a rate without a base shows "-".
    static QString totalsText(const ComplianceCounts& totals);
};
