#pragma once

#include "ReportKind.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// One printed row of a report as the command line lists it: the texts under the
// columns ("" where nothing prints), each cell's colour ("black", "red" or
// "blue"), the rule drawn with it ("above", "below" or "" for none) and the band
// ("detail", "patrol", "message" or "summary").
struct ListedRow {
    QStringList cells;
    QStringList colours;
    QString line;
    QString band;
};

// A prepared report's content in rows: what `vardelon-cli report --json` prints.
// Without listed rows (ReportChoices::listRows) it keeps the header, columns,
// totals and page count, and no rows.
struct ReportListing {
    ReportKind kind = ReportKind::Guard;
    QString title;
    // The header labels by name: Baslangic, Bitis, Vardelon, Tur, Firma.
    std::vector<std::pair<QString, QString>> header;
    QStringList columns;
    std::vector<ListedRow> rows;
    std::vector<std::pair<QString, QString>> summary; // caption, value
    int pages = 0;
};
