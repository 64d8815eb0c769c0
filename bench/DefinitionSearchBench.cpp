// The definition search over 10 000 definitions: the rows found for a text in
// the name and in the number, read by DefinitionSearch itself and through the
// search window's query dataset, beside a plain forward-only QSqlQuery of the
// same ordered select without any matching (the baseline, same run, same data).
#include "BenchSupport.h"
#include "definitions/DefinitionSearch.h"
#include "storage/Dataset.h"

#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int DefinitionCount = 10000;
constexpr int Rounds = 5;

void fillDefinitions(FreshDatabaseHome& home) {
    for (int i = 1; i <= DefinitionCount; ++i)
        home.define(1 + i % 4, i, quint32(i));
}

int plainFetch(const QSqlDatabase& database, const QString& sql) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.exec(sql);
    int rows = 0;
    while (query.next())
        ++rows;
    return rows;
}

int datasetRows(const QSqlDatabase& database, const DefinitionSearch& search) {
    Dataset dataset(Dataset::Kind::Query);
    dataset.setConnection(database);
    dataset.setSql(search.selectText());
    dataset.setRowFilter([&search](const QSqlRecord& row) { return search.matches(row); });
    dataset.open();
    return dataset.recordCount();
}

void measure(const QSqlDatabase& database, const QString& label, const QString& text) {
    DefinitionSearch search;
    search.setLabel(label);
    search.setText(text);
    std::vector<double> baseline, direct, dataset;
    int found = 0;
    for (int round = 0; round < Rounds; ++round) {
        baseline.push_back(timeMs([&] { plainFetch(database, search.selectText()); }));
        direct.push_back(timeMs([&] { found = int(search.rows(database).size()); }));
        dataset.push_back(timeMs([&] { datasetRows(database, search); }));
    }
    const double base = median(baseline);
    std::printf("%-6s %-6s %5d rows found: plain fetch %7.1f ms, search %7.1f ms (x%.2f), "
                "window dataset %7.1f ms (x%.2f)\n",
                qPrintable(label), qPrintable(text.isEmpty() ? QStringLiteral("\"\"") : text),
                found, base, median(direct), median(direct) / base, median(dataset),
                median(dataset) / base);
}

} // namespace

int main() {
    BenchHome home;
    FreshDatabaseHome database;
    fillDefinitions(database);
    std::printf("%d definitions, median of %d rounds\n", DefinitionCount, Rounds);
    const QSqlDatabase connection = database.data.ZCon();
    measure(connection, QStringLiteral("İsim"), QString());
    measure(connection, QStringLiteral("İsim"), QStringLiteral("1-12"));
    measure(connection, QStringLiteral("No"), QStringLiteral("12"));
    measure(connection, QStringLiteral("ID"), QStringLiteral("ab"));
    return 0;
}
