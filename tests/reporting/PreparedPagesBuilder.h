#pragma once

#include "reporting/PreparedReport.h"

#include <QStringList>

// Prepared pages put together text by text, for the tests of the exports that
// read texts back from pages: the page is the tests' square sheet without
// margins, so positions are those of the page itself.
class PreparedPagesBuilder {
public:
    static constexpr int kColumnWidth = 300;
    static constexpr int kRowHeight = 50;

    PreparedPagesBuilder();

    PreparedPagesBuilder& newPage();
    PreparedPagesBuilder& text(const QString& text, const QRect& rect,
                               int alignment = Qt::AlignLeft | Qt::AlignTop,
                               BandKind band = BandKind::Detail);
    // A row of texts at `top`, one to a column of kColumnWidth units from the left.
    PreparedPagesBuilder& row(int top, const QStringList& texts);
    PreparedReport report() const { return report_; }

private:
    PreparedReport report_;
};
