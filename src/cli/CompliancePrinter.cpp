/*
 * Lays out a compliance summary either as an ordered JSON object or as three text tables. Both
 * forms take the patrol figures from the one list in countColumns(), so a figure added there
 * appears in the days and the totals of both. The tables are first collected as rows of strings
 * with the headings as the first row, and TextColumns then formats them.
 */
#include "CompliancePrinter.h"

#include "TextColumns.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

using CountField = qint32 ComplianceCounts::*;

// The figures of a day with their JSON keys and their column titles, in the
// order both print them.
struct CountColumn {
    const char* key;
    // Holds UTF-8 such as "Geç" and so must be read with fromUtf8(). The key is plain ASCII, which
    // is why it can be wrapped as Latin-1.
    const char* title;
    // A pointer to member, so one loop can read each figure from any ComplianceCounts with
    // counts.*column.field.
    CountField field;
};

// The list is built on the first call and shared afterwards. Its order is visible in the output:
// moving an entry moves both the JSON key and the table column.
const std::vector<CountColumn>& countColumns() {
    static const std::vector<CountColumn> columns{
        {"scheduled", "Plan", &ComplianceCounts::scheduled},
        {"normal", "Normal", &ComplianceCounts::normal},
        {"early", "Erken", &ComplianceCounts::early},
        {"late", "Geç", &ComplianceCounts::late},
        {"undefined", "Tanımsız", &ComplianceCounts::undefined},
        {"missed", "Çıkılmamış", &ComplianceCounts::missed},
        {"endedEarly", "Erken Biten", &ComplianceCounts::endedEarly},
        {"endedLate", "Geç Biten", &ComplianceCounts::endedLate},
        {"checked", "Kontrol", &ComplianceCounts::checked},
        {"unchecked", "Kontrolsüz", &ComplianceCounts::unchecked},
        {"metal", "Metal", &ComplianceCounts::metal},
        {"burst", "Tanımsız TOM", &ComplianceCounts::burst},
    };
    return columns;
}

// The same shape that --from and --to accept, so a printed day can be typed back as an option.
QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The test is for a value being present, not for its size: a ratio of 0 is written as 0, and only
// an absent one becomes null, which a default QJsonValue is.
QJsonValue ratioValue(const std::optional<double>& ratio) {
    return ratio ? QJsonValue(*ratio) : QJsonValue();
}

// "%83,3"; "-" when there is nothing to divide by.
QString ratioText(const std::optional<double>& ratio) {
    if (!ratio)
        return QStringLiteral("-");
    // QString::number() writes a dot whatever the locale, so the comma is put in by hand. A ratio
    // of 0.125 becomes 12.5 and then "%12,5"; a ratio of 1 becomes "%100,0".
    return u'%' + QString::number(*ratio * 100, 'f', 1).replace(u'.', u',');
}

// The date and tour come as QJsonValue rather than as a date and a number so that the totals can
// pass null for both and still carry the same keys as a day.
OrderedJsonObject countsObject(const QJsonValue& date, const QJsonValue& tour,
                               const ComplianceCounts& counts) {
    OrderedJsonObject object;
    object.add(QStringLiteral("date"), date).add(QStringLiteral("tour"), tour);
    for (const CountColumn& column : countColumns())
        object.add(QLatin1String(column.key), counts.*column.field);
    object.add(QStringLiteral("rate"), ratioValue(counts.rate()))
        .add(QStringLiteral("coverage"), ratioValue(counts.coverage()));
    return object;
}

// sicil, name, then two figures under their keys.
OrderedJsonObject namedObject(qint32 sicil, const QString& name,
                              std::pair<const char*, qint32> first,
                              std::pair<const char*, qint32> second) {
    // Shared by checkpoints and guards, whose objects differ only in the keys and values of the
    // last two figures.
    OrderedJsonObject object;
    object.add(QStringLiteral("sicil"), sicil)
        .add(QStringLiteral("name"), name)
        .add(QLatin1String(first.first), first.second)
        .add(QLatin1String(second.first), second.second);
    return object;
}

// The cells must follow the heading order of daysTable(): date, tour, the figures of
// countColumns(), then rate and coverage. A change to one needs the same change in the other.
QStringList countsRow(const QString& date, const QString& tour, const ComplianceCounts& counts) {
    QStringList row{date, tour};
    for (const CountColumn& column : countColumns())
        row.append(QString::number(counts.*column.field));
    row << ratioText(counts.rate()) << ratioText(counts.coverage());
    return row;
}

QString daysTable(const ComplianceSummary& summary) {
    QStringList titles{QStringLiteral("Tarih"), QStringLiteral("Tur")};
    for (const CountColumn& column : countColumns())
        titles.append(QString::fromUtf8(column.title));
    titles << QStringLiteral("Uyum") << QStringLiteral("Kapsam");
    QList<QStringList> rows{titles};
    for (const ComplianceDay& day : summary.days)
        rows.append(countsRow(dateText(day.date), QString::number(day.turNo), day.counts));
    // The empty tour cell keeps this row as wide as the others: 2 leading cells, 12 figures and 2
    // ratios make 16.
    rows.append(countsRow(QStringLiteral("Toplam"), QString(), summary.totals));
    return TextColumns::format(rows);
}

QString checkpointsTable(const ComplianceSummary& summary) {
    // The heading row is there from the start, so a summary without checkpoints still gives a
    // table with its titles.
    QList<QStringList> rows{{QStringLiteral("Sicil"), QStringLiteral("Nokta"),
                             QStringLiteral("Kontrolsüz"), QStringLiteral("Sıra Hatası")}};
    for (const CheckpointCompliance& point : summary.checkpoints)
        rows.append({QString::number(point.sicil), point.name, QString::number(point.unchecked),
                     QString::number(point.outOfOrder)});
    return TextColumns::format(rows);
}

QString guardsTable(const ComplianceSummary& summary) {
    QList<QStringList> rows{{QStringLiteral("Sicil"), QStringLiteral("Bekçi"),
                             QStringLiteral("Devriye"), QStringLiteral("Hatalı")}};
    for (const GuardCompliance& guard : summary.guards)
        rows.append({QString::number(guard.sicil), guard.name, QString::number(guard.patrols),
                     QString::number(guard.faulty)});
    return TextColumns::format(rows);
}

} // namespace

// Days, checkpoints and guards keep the order they have in the summary, and an empty list still
// gets its key.
OrderedJsonObject CompliancePrinter::json(const ComplianceSummary& summary) {
    std::vector<OrderedJsonObject> days;
    for (const ComplianceDay& day : summary.days)
        days.push_back(countsObject(dateText(day.date), day.turNo, day.counts));
    std::vector<OrderedJsonObject> checkpoints;
    for (const CheckpointCompliance& point : summary.checkpoints)
        checkpoints.push_back(namedObject(point.sicil, point.name, {"unchecked", point.unchecked},
                                          {"outOfOrder", point.outOfOrder}));
    std::vector<OrderedJsonObject> guards;
    for (const GuardCompliance& guard : summary.guards)
        guards.push_back(namedObject(guard.sicil, guard.name, {"patrols", guard.patrols},
                                     {"faulty", guard.faulty}));
    OrderedJsonObject object;
    object.add(QStringLiteral("days"), days)
        .add(QStringLiteral("checkpoints"), checkpoints)
        .add(QStringLiteral("guards"), guards)
        .add(QStringLiteral("totals"), countsObject(QJsonValue(), QJsonValue(), summary.totals));
    return object;
}

// The line break that opens the second and third titles sets each table apart from the one before.
QString CompliancePrinter::text(const ComplianceSummary& summary) {
    return QStringLiteral("Günler\n") + daysTable(summary) +
           QStringLiteral("\nKontrol noktaları\n") + checkpointsTable(summary) +
           QStringLiteral("\nBekçiler\n") + guardsTable(summary);
}
