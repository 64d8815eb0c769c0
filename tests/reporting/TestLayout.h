#pragma once

#include "reporting/ReportLayout.h"

#include <vector>

// A layout over a list of rows, each with its group and its text; the tests
// add the bands they need. Every band gets one label, so each print of a band
// leaves one text run on the page.
class TestLayout : public ReportLayout {
public:
    struct Row {
        QString group;
        QString text;
    };

    TestLayout(std::vector<Row> rows, PageSetup setup);

    // A band of that kind with one label of `text` across its full height.
    ReportBand& addTextBand(BandKind kind, int heightUnits,
                            const QString& text = QStringLiteral("x"));

    bool needData() override;
    QString groupKey() const override;
    int currentRow() const { return current_; }
    int needDataCalls() const { return calls_; }

private:
    std::vector<Row> rows_;
    Label* detailText_ = nullptr;
    int current_ = -1;
    int calls_ = 0;
};

// Page setup of the tests: a square sheet of 100 mm without margins, so that the
// body holds a round number of bands.
PageSetup testPage();
