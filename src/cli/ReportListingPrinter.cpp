/*
 * Turns a report listing into the two forms in which it can be printed: a JSON object for programs
 * and aligned text for a person. Both walk the rows in the listing's own order and leave them
 * unchanged. They differ in the bands: the JSON keeps each row and names its band, while the text
 * drops summary rows and prints the totals from the listing's summary pairs.
 */
#include "ReportListingPrinter.h"

#include "ReportKindNames.h"
#include "TextColumns.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString SummaryBand = QStringLiteral("summary");
const QString MessageBand = QStringLiteral("message");

OrderedJsonObject pairsJson(const std::vector<std::pair<QString, QString>>& pairs) {
    OrderedJsonObject object;
    for (const auto& [name, value] : pairs)
        object.add(name, value);
    return object;
}

// A row without a line is written as null, so a reader can tell a missing line from a text; the
// key itself stays.
QJsonObject rowJson(const ListedRow& row) {
    return QJsonObject{{QStringLiteral("cells"), QJsonArray::fromStringList(row.cells)},
                       {QStringLiteral("colours"), QJsonArray::fromStringList(row.colours)},
                       {QStringLiteral("line"), row.line.isEmpty() ? QJsonValue() : row.line},
                       {QStringLiteral("band"), row.band}};
}

QString pairsText(const std::vector<std::pair<QString, QString>>& pairs) {
    QList<QStringList> rows;
    for (const auto& [name, value] : pairs)
        rows.append({name, value});
    return TextColumns::format(rows);
}

// The rows but the totals, which follow on their own: the table's rows under
// the column titles, a message as its text alone where it stands.
QString rowsText(const ReportListing& listing) {
    // The titles go in as the first row, so they count towards the column widths. Messages stay
    // out, since a long one would widen the first column for the whole table.
    QList<QStringList> table{listing.columns};
    for (const ListedRow& row : listing.rows)
        if (row.band != SummaryBand && row.band != MessageBand)
            table.append(row.cells);
    const QStringList lines = TextColumns::format(table).split(u'\n');
    QString text = lines.first() + u'\n';
    qsizetype next = 1;
    for (const ListedRow& row : listing.rows) {
        if (row.band == MessageBand)
            text += row.cells.join(u' ').trimmed() + u'\n';
        else if (row.band != SummaryBand)
            text += lines[next++] + u'\n';
    }
    return text;
}

} // namespace

OrderedJsonObject ReportListingPrinter::json(const ReportListing& listing) {
    QJsonArray rows;
    for (const ListedRow& row : listing.rows)
        rows.append(rowJson(row));
    OrderedJsonObject object;
    object.add(QStringLiteral("kind"), ReportKindNames::name(listing.kind))
        .add(QStringLiteral("title"), listing.title)
        .add(QStringLiteral("header"), pairsJson(listing.header))
        .add(QStringLiteral("columns"), QJsonArray::fromStringList(listing.columns))
        .add(QStringLiteral("rows"), rows)
        .add(QStringLiteral("summary"), pairsJson(listing.summary))
        .add(QStringLiteral("pages"), listing.pages);
    return object;
}

QString ReportListingPrinter::text(const ReportListing& listing) {
    QString text = listing.title + QStringLiteral("\n\n") + pairsText(listing.header) + u'\n' +
                   rowsText(listing);
    // A listing without totals gets no heading for them either.
    if (!listing.summary.empty())
        text += QStringLiteral("\nTOPLAMLAR\n") + pairsText(listing.summary);
    return text + QStringLiteral("\nSayfa sayısı: %1\n").arg(listing.pages);
}
