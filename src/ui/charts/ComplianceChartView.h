#pragma once

#include <QChartView>

#include <memory>
#include <optional>

class QChart;

// The compliance chart in a window. A left click on a day's bar says which day
// it was, wherever the rate line crosses the bar; a click beside the bars or on
// a day without any patrol says nothing.
class ComplianceChartView : public QChartView {
    Q_OBJECT
public:
    explicit ComplianceChartView(QWidget* parent = nullptr);

    // Shows `chart`, one ComplianceChart::build made, in place of the one before.
    void showChart(std::unique_ptr<QChart> chart);
    // The index of the day whose bar covers `position` (viewport coordinates).
    std::optional<int> dayAt(const QPoint& position) const;

signals:
    // `globalPosition` is where the click was on the screen, for a menu there.
    void dayClicked(int index, const QPoint& globalPosition);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
