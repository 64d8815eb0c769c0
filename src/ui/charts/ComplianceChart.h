#pragma once

#include "reporting/ComplianceDates.h"

#include <QString>

#include <memory>
#include <vector>

class QChart;
class QStackedBarSeries;

// The tour compliance chart: one stacked bar a day of the patrols by how they
// started (normal, early, late, outside the plan, missed) on the left axis, and
// the day's compliance rate as a line on the right axis (0-100 %), broken where
// a day has no scheduled slot. The bar of day i stands at x = i, so a bar's
// index is the day's index in `dates`.
class ComplianceChart {
public:
    static std::unique_ptr<QChart> build(const std::vector<ComplianceDate>& dates,
                                         const QString& title);
    // "Tur Uyum Özeti dd.MM.yyyy - dd.MM.yyyy": the chart's title for a period.
    static QString titleFor(const QDate& firstDay, const QDate& lastDay);
    // How high a day's bar stacks: its started and missed patrols.
    static qint32 barHeight(const ComplianceCounts& counts);
    // The bars of a chart `build` made.
    static QStackedBarSeries* bars(const QChart& chart);
};
