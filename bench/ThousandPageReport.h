#pragma once

// The guard report of 1 000 pages that the report benchmarks share: 40 000
// detail rows of six texts, a group of 40 rows per page (its header starts a
// new page, its footer counts the group), page and column headers, and a page
// footer with the page number, the page count and the date.
#include "reporting/ReportLayout.h"

#include <QStringList>
#include <vector>

class ThousandPageReport : public ReportLayout {
public:
    static constexpr int rowCount = 40'000;
    static constexpr int rowsPerGroup = 40;

    // The texts of one row of the guard report.
    static QStringList rowTexts(int row);
    // The whole report prepared; the benchmark fails when preparation does not finish.
    static PreparedReport prepared();

    ThousandPageReport();
    bool needData() override;
    QString groupKey() const override;

private:
    static constexpr int columnCount = 6;

    static QRect column(int index, int height);
    static void addVariable(ReportBand& band, const QRect& rect, const FontSpec& font,
                            SystemVariable variable, const QString& pattern);

    int row_ = -1;
    std::vector<Label*> cells_;
    Label* groupTitle_ = nullptr;
    Label* groupCount_ = nullptr;
};
