/*
 * Turns a left click on the shown chart into the index of the bar under it. The release handler
 * asks dayAt, which carries the point from the viewport through the chart to axis values and tests
 * it against the bar's width and stacked height. Only a hit is emitted, together with its screen
 * position.
 */
#include "ComplianceChartView.h"

#include "ComplianceChart.h"

#include <QBarSet>
#include <QChart>
#include <QMouseEvent>
#include <QStackedBarSeries>

namespace {

qreal stackHeight(const QStackedBarSeries& bars, int index) {
    qreal height = 0;
    for (const QBarSet* set : bars.barSets())
        height += set->at(index);
    return height;
}

} // namespace

ComplianceChartView::ComplianceChartView(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
}

void ComplianceChartView::showChart(std::unique_ptr<QChart> chart) {
    // The view gives up the chart it showed without freeing it.
    std::unique_ptr<QChart> before(this->chart());
    setChart(chart.release());
}

std::optional<int> ComplianceChartView::dayAt(const QPoint& position) const {
    QChart* shown = chart();
    QStackedBarSeries* bars = shown ? ComplianceChart::bars(*shown) : nullptr;
    if (!bars || bars->barSets().isEmpty())
        return std::nullopt;
    const QPointF inChart = shown->mapFromScene(mapToScene(position));
    if (!shown->plotArea().contains(inChart))
        return std::nullopt;
    const QPointF value = shown->mapToValue(inChart, bars);
    // Bars are centred on whole x values. With a bar width of 0.5, an x of 2.3 rounds to day 2 but
    // lies 0.3 from its centre, more than the half width of 0.25, so it misses.
    const int index = qRound(value.x());
    if (index < 0 || index >= bars->barSets().first()->count())
        return std::nullopt;
    const bool onBar = qAbs(value.x() - index) <= bars->barWidth() / 2 && value.y() >= 0 &&
                       value.y() <= stackHeight(*bars, index);
    return onBar ? std::optional<int>(index) : std::nullopt;
}

void ComplianceChartView::mouseReleaseEvent(QMouseEvent* event) {
    QChartView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (const std::optional<int> index = dayAt(event->position().toPoint()))
        emit dayClicked(*index, event->globalPosition().toPoint());
}
