/*
 * Feeds a report preparation from rows held in memory: needData() steps to the next row and puts
 * its text into the detail label, and groupKey() answers for that same row.
 */
#include "TestLayout.h"

TestLayout::TestLayout(std::vector<Row> rows, PageSetup setup)
    : ReportLayout(setup), rows_(std::move(rows)) {}

ReportBand& TestLayout::addTextBand(BandKind kind, int heightUnits, const QString& text) {
    ReportBand& band = addBand(kind, heightUnits);
    Label& label =
        band.addLabel(QRect(0, 0, 400, heightUnits), FontSpec{QStringLiteral("DejaVu Sans"), 8});
    label.text = text;
    if (kind == BandKind::Detail)
        detailText_ = &label;
    return band;
}

bool TestLayout::needData() {
    ++calls_;
    // current_ starts at -1, so the first call moves to row 0. With two rows the third call
    // returns false and current_ stays at 1.
    if (current_ + 1 >= static_cast<int>(rows_.size()))
        return false;
    ++current_;
    if (detailText_)
        detailText_->text = rows_[current_].text;
    return true;
}

QString TestLayout::groupKey() const {
    // Needs a needData() that returned true before it, since current_ is no valid index until
    // then.
    return rows_[current_].group;
}

PageSetup testPage() {
    return PageSetup(100, 100).setMargins(0, 0, 0, 0);
}
