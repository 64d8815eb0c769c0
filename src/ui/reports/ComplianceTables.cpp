/*
 * Builds and fills the two four-column tables of a compliance summary and words its totals line.
 * Both tables come from one builder and are filled through a shared row type, so checkpoints and
 * guards differ only in captions and in which two counts they copy. Rows keep the order of the
 * vector given; nothing is sorted here, so the caller decides which entries make the cut.
 */
#include "ComplianceTables.h"

#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>

#include <algorithm>
#include <optional>

namespace {

// One row: the SICIL, the name and two counts.
struct Row {
    qint32 sicil;
    QString name;
    qint32 first;
    qint32 second;
};

QTableWidget* makeTable(QWidget* parent, const char* name, const QStringList& captions) {
    auto* table = new QTableWidget(0, int(captions.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(captions);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    // Rows as tall as their text, so that most of the ten fit without scrolling.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // The name takes the room the numbers leave.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all sections, which would otherwise set this column back to fitting
    // its contents.
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    return table;
}

QTableWidgetItem* numberItem(qint32 number) {
    auto* item = new QTableWidgetItem(QString::number(number));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Can be called again on a filled table: setRowCount drops surplus rows, and setItem deletes the
// item it replaces. The table owns the items. With 14 entries only the first 10 are shown; with
// none the table is left without rows.
void showRows(QTableWidget* table, const std::vector<Row>& rows) {
    const int shown = std::min(int(rows.size()), ComplianceTables::MostRows);
    table->setRowCount(shown);
    for (int index = 0; index < shown; ++index) {
        const Row& row = rows[std::size_t(index)];
        table->setItem(index, 0, numberItem(row.sicil));
        table->setItem(index, 1, new QTableWidgetItem(row.name));
        table->setItem(index, 2, numberItem(row.first));
        table->setItem(index, 3, numberItem(row.second));
    }
}

// A ratio of 0.238 becomes "%23,8": times 100, one decimal, the Turkish comma, and the sign in
// front.
QString percent(std::optional<double> ratio) {
    if (!ratio)
        return QStringLiteral("-");
    return QStringLiteral("%") + QLocale(QLocale::Turkish).toString(*ratio * 100, 'f', 1);
}

} // namespace

QTableWidget* ComplianceTables::checkpointTable(QWidget* parent) {
    return makeTable(parent, "NoktaTablosu",
                     {QStringLiteral("Sicil"), QStringLiteral("Nokta"),
                      QStringLiteral("Kontrol Edilmeyen"), QStringLiteral("Sırasız Okunan")});
}

QTableWidget* ComplianceTables::guardTable(QWidget* parent) {
    return makeTable(parent, "GorevliTablosu",
                     {QStringLiteral("Sicil"), QStringLiteral("Görevli"), QStringLiteral("Devriye"),
                      QStringLiteral("Hatalı Devriye")});
}

void ComplianceTables::showCheckpoints(QTableWidget* table,
                                       const std::vector<CheckpointCompliance>& checkpoints) {
    std::vector<Row> rows;
    for (const CheckpointCompliance& point : checkpoints)
        rows.push_back({point.sicil, point.name, point.unchecked, point.outOfOrder});
    showRows(table, rows);
}

void ComplianceTables::showGuards(QTableWidget* table, const std::vector<GuardCompliance>& guards) {
    std::vector<Row> rows;
    for (const GuardCompliance& guard : guards)
        rows.push_back({guard.sicil, guard.name, guard.patrols, guard.faulty});
    showRows(table, rows);
}

QString ComplianceTables::totalsText(const ComplianceCounts& totals) {
    // The two percentages go into one arg call, which fills both places in a single pass. Chained
    // calls would search the inserted text too: a rate of "%3,8" contains "%3", which the next
    // call would take for a place to fill.
    return QStringLiteral("Planlanan Devriye: %1     Normal: %2     Uyum Oranı: %3     "
                          "Nokta Kapsamı: %4")
        .arg(totals.scheduled)
        .arg(totals.normal)
        .arg(percent(totals.rate()), percent(totals.coverage()));
}
