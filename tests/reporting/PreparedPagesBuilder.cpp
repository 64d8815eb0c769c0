/*
 * Assembles a PreparedReport through chained calls, where text() and row() add to the page begun
 * last.
 */
#include "PreparedPagesBuilder.h"

#include "TestLayout.h"

PreparedPagesBuilder::PreparedPagesBuilder() {
    report_.setup = testPage();
    // text() writes to pages.back(), so there must be a page from the start.
    report_.pages.emplace_back();
}

PreparedPagesBuilder& PreparedPagesBuilder::newPage() {
    report_.pages.emplace_back();
    return *this;
}

PreparedPagesBuilder& PreparedPagesBuilder::text(const QString& text, const QRect& rect,
                                                 int alignment, BandKind band) {
    TextRun run;
    run.text = text;
    run.rect = rect;
    run.font = FontSpec{QStringLiteral("DejaVu Sans"), 8};
    run.alignment = alignment;
    run.origin.band = band;
    report_.pages.back().primitives.emplace_back(run);
    return *this;
}

PreparedPagesBuilder& PreparedPagesBuilder::row(int top, const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i)
        text(texts[i], QRect(i * kColumnWidth, top, kColumnWidth - 20, kRowHeight));
    return *this;
}
