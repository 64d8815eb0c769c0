/*
 * Builds a chart from a list of days, using each day's position in the list as its x value for
 * bars, rate points and labels alike. Counts and rates share the day axis but have their own
 * vertical axes, so a rate of 100 % and a count of 5 can both use the full height. One table of
 * start classes feeds both the bars and the height that scales the count axis.
 */
#include "ComplianceChart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <QBarSet>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

using CountField = qint32 ComplianceCounts::*;

// One layer of the stack: its legend caption, the ComplianceCounts member it reads, and its
// colour. A new row in the table reaches the bars, the legend and barHeight together.
struct StartClass {
    const char* caption;
    CountField field;
    QRgb colour;
};

// In the order the bars stack them, from the bottom.
const std::vector<StartClass>& startClasses() {
    static const std::vector<StartClass> classes{
        {"Normal", &ComplianceCounts::normal, qRgb(76, 160, 80)},
        {"Erken Başlamış", &ComplianceCounts::early, qRgb(240, 200, 60)},
        {"Geç Başlamış", &ComplianceCounts::late, qRgb(240, 140, 40)},
        {"Tanımsız", &ComplianceCounts::undefined, qRgb(150, 110, 190)},
        {"Devriyeye Çıkılmamış", &ComplianceCounts::missed, qRgb(210, 50, 50)},
    };
    return classes;
}

const QColor rateColour(30, 90, 180);

// The longest period whose every day is named under its bar.
constexpr std::size_t labelledDays = 31;

// Makes one bar set for each class, with one value for each day. Zero counts are appended too,
// because a value's position in the set is its day index.
QStackedBarSeries* makeBars(const std::vector<ComplianceDate>& dates) {
    auto* series = new QStackedBarSeries;
    for (const StartClass& startClass : startClasses()) {
        auto* set = new QBarSet(QString::fromUtf8(startClass.caption));
        set->setColor(QColor(startClass.colour));
        set->setBorderColor(QColor(startClass.colour).darker(130));
        for (const ComplianceDate& date : dates)
            set->append(date.counts.*startClass.field);
        series->append(set);
    }
    series->setBarWidth(0.8);
    return series;
}

// One line per run of days with a rate, so that a day without scheduled slots
// leaves a gap instead of a drop to zero.
std::vector<QLineSeries*> makeRateLines(const std::vector<ComplianceDate>& dates) {
    // With rates on days 0, 1 and 3 but none on day 2, this gives two series: one with points at x
    // = 0 and 1, the other with a point at x = 3.
    std::vector<QLineSeries*> lines;
    QLineSeries* current = nullptr;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const std::optional<double> rate = dates[i].counts.rate();
        if (!rate) {
            current = nullptr;
            continue;
        }
        if (!current) {
            current = new QLineSeries;
            current->setName(QStringLiteral("Uyum Oranı (%)"));
            current->setPen(QPen(rateColour, 2.5));
            // Single points are marked for periods of up to 62 days (2 * 31).
            current->setPointsVisible(dates.size() <= 2 * labelledDays);
            lines.push_back(current);
        }
        // The rate is a fraction and the axis a percentage: 0.85 is drawn at 85.
        current->append(static_cast<qreal>(i), *rate * 100.0);
    }
    return lines;
}

// Every day's date under its bar while a month fits; a longer period names one
// day of a week or more, at most fifteen, level (a label is cut to the room
// between two labels).
QCategoryAxis* makeDayAxis(const std::vector<ComplianceDate>& dates) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Adding 14 before dividing by 15 rounds up. For 365 days the step is 379 / 15 = 25, which
    // names days 0 to 350, fifteen in all; for 90 days the division gives 6, so the minimum of 7
    // applies.
    const std::size_t step =
        dates.size() <= labelledDays ? 1 : std::max<std::size_t>(7, (dates.size() + 14) / 15);
    for (std::size_t i = 0; i < dates.size(); i += step)
        axis->append(dates[i].date.toString(QStringLiteral("dd.MM")), static_cast<qreal>(i));
    // Half a unit on each side leaves room for the first and last bars, which reach 0.4 from their
    // centre: seven days span -0.5 to 6.5. An empty list still gets a range one unit wide.
    axis->setRange(-0.5, std::max<qreal>(0.5, static_cast<qreal>(dates.size()) - 0.5));
    // Labels stand upright only for 15 to 31 days, where each day is named and the room is narrow.
    axis->setLabelsAngle(dates.size() > 14 && step == 1 ? -90 : 0);
    axis->setGridLineVisible(false);
    axis->setTitleText(QStringLiteral("Gün"));
    return axis;
}

QValueAxis* makeCountAxis(const std::vector<ComplianceDate>& dates) {
    // Starting at 1 keeps the axis from collapsing to 0-0 when there are no days or no patrols.
    qint32 highest = 1;
    for (const ComplianceDate& date : dates)
        highest = std::max(highest, ComplianceChart::barHeight(date.counts));
    auto* axis = new QValueAxis;
    axis->setRange(0, highest);
    // Rounds the range and tick spacing to even figures, so the top may lie above the highest bar.
    axis->applyNiceNumbers();
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTitleText(QStringLiteral("Devriye Sayısı"));
    return axis;
}

QValueAxis* makeRateAxis() {
    auto* axis = new QValueAxis;
    axis->setRange(0, 100);
    axis->setTickCount(6);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTitleText(QStringLiteral("Uyum Oranı (%)"));
    axis->setLinePenColor(rateColour);
    axis->setLabelsColor(rateColour);
    axis->setGridLineVisible(false);
    return axis;
}

} // namespace

// Returns a chart that owns its axes and series. Axes and series must be added to the chart before
// attachAxis, which links only objects the chart already holds.
std::unique_ptr<QChart> ComplianceChart::build(const std::vector<ComplianceDate>& dates,
                                               const QString& title) {
    auto chart = std::make_unique<QChart>();
    chart->setTitle(title);
    QFont titleFont = chart->titleFont();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);

    QCategoryAxis* days = makeDayAxis(dates);
    QValueAxis* counts = makeCountAxis(dates);
    QValueAxis* rates = makeRateAxis();
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(counts, Qt::AlignLeft);
    chart->addAxis(rates, Qt::AlignRight);

    QStackedBarSeries* bars = makeBars(dates);
    chart->addSeries(bars);
    bars->attachAxis(days);
    bars->attachAxis(counts);
    bool firstLine = true;
    for (QLineSeries* line : makeRateLines(dates)) {
        chart->addSeries(line);
        line->attachAxis(days);
        // The percentage axis, not the count axis that the bars use; the shared day axis keeps
        // each point over its bar.
        line->attachAxis(rates);
        // The legend names the rate once, however many runs it has.
        if (!firstLine)
            for (QLegendMarker* marker : chart->legend()->markers(line))
                marker->setVisible(false);
        firstLine = false;
    }
    return chart;
}

QString ComplianceChart::titleFor(const QDate& firstDay, const QDate& lastDay) {
    const QString format = QStringLiteral("dd.MM.yyyy");
    return QStringLiteral("Tur Uyum Özeti %1 - %2")
        .arg(firstDay.toString(format), lastDay.toString(format));
}

// Sums the same classes that makeBars stacks, so the count axis fits the bars. A day with 5
// normal, 1 early, 2 late and 1 missed is 9 high.
qint32 ComplianceChart::barHeight(const ComplianceCounts& counts) {
    qint32 height = 0;
    for (const StartClass& startClass : startClasses())
        height += counts.*startClass.field;
    return height;
}

// Returns the first stacked bar series, or nullptr when there is none. The chart keeps ownership.
QStackedBarSeries* ComplianceChart::bars(const QChart& chart) {
    for (QAbstractSeries* series : chart.series())
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series))
            return bars;
    return nullptr;
}
