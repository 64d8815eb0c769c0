/*
 * Rows are cut into consecutive runs, one per sheet, and each run gets a name. split() drives
 * this: the title names the first sheet, a running number the others, and a last pass settles a
 * name clash.
 */
#include "WorkbookSheets.h"

#include <QRegularExpression>
#include <algorithm>

std::vector<WorkbookSheet> WorkbookSheets::split(const QString& title, int rowCount,
                                                 int rowsPerSheet) {
    std::vector<WorkbookSheet> sheets{{firstSheetName(title), 0, std::min(rowCount, rowsPerSheet)}};
    // With 70000 rows and 65536 to a sheet, the second sheet starts at row 65536 and takes 4464;
    // with no rows the first sheet still exists, empty.
    for (int first = rowsPerSheet; first < rowCount; first += rowsPerSheet) {
        const int index = static_cast<int>(sheets.size());
        sheets.push_back(
            {furtherSheetName(index), first, std::min(rowCount - first, rowsPerSheet)});
    }
    // Two sheets of one name make the workbook unreadable.
    for (std::size_t i = 1; i < sheets.size(); ++i)
        if (sheets[i].name.compare(sheets[0].name, Qt::CaseInsensitive) == 0)
            sheets[0].name = QStringLiteral("Rapor");
    return sheets;
}

QString WorkbookSheets::firstSheetName(const QString& title) {
    QString name = title;
    name.remove(QRegularExpression(QStringLiteral(R"([\[\]:*?/\\\x00-\x1f])")));
    // An apostrophe may not open or close a sheet name.
    while (name.startsWith(QLatin1Char('\'')) || name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    // Cut before the trailing trim, since the cut itself can leave an apostrophe or space at the
    // end.
    name = name.left(kMaxNameLength);
    while (name.endsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Rapor") : name;
}

QString WorkbookSheets::furtherSheetName(int sheetIndex) {
    return QStringLiteral("Sayfa%1").arg(sheetIndex + 1);
}
