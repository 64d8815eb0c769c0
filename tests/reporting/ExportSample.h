#pragma once

#include "reporting/ReportDocument.h"

#include <QStringList>

// A small prepared report of the kind the exports meet: a title, column
// headers, rows of Turkish names (one that looks like markup, one with a Greek
// letter and one with an emoji), a right-aligned number column, rules, frames
// (hollow and filled) and pictures (the same logo on every sheet, a photo on
// the second). Built by hand, so each test knows every primitive.
class ExportSample {
public:
    static constexpr int kPages = 3;

    static ReportDocument report(const QString& title = QStringLiteral("TOM Listesi"));
    // The names of the rows, in the order of the sheets.
    static QStringList names();
    // Every text run of the report, in the order of the sheets.
    static QStringList texts();
    static QImage logo();
    static QImage photo();
};
