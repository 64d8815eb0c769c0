// The TOM-list report of a probe with 300 entries read from the simulator.
#include "TomListReportFixture.h"

#include "core/TipNames.h"
#include "reporting/TFrListeRp.h"

#include <gtest/gtest.h>

namespace {

TEST_F(TomListReportFixture, ThreeHundredEntriesWithTurkishNamesFillTheReportInOrder) {
    readAndPrepare();
    if (HasFatalFailure())
        return;

    // The expected lines, by TIP and then SICIL, written out from the seed.
    QStringList expected;
    for (int tip = 1; tip <= 4; ++tip)
        for (int i = tip - 1; i < Entries; i += 4)
            expected.append(
                QStringList{QString::number(i + 1), nameOf(i), TipName(tip),
                            QStringLiteral("0000%1").arg(tomOf(i), 8, 16, QChar(u'0')).toUpper()}
                    .join(u'|'));
    QStringList lines;
    std::vector<int> perPage;
    for (const PreparedPage& page : report->pages().pages) {
        int count = 0;
        int row = kNoRow;
        for (const Primitive& primitive : page.primitives) {
            const auto* run = std::get_if<TextRun>(&primitive);
            if (!run || run->origin.band != BandKind::Detail)
                continue;
            if (run->origin.row != row) {
                lines.append(run->text);
                ++count;
            } else {
                lines.last() += u'|' + run->text;
            }
            row = run->origin.row;
        }
        perPage.push_back(count);
    }
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(report->pageCount(), TFrListeRp::pagesFor(Entries));
    EXPECT_EQ(perPage, (std::vector<int>{47, 47, 47, 47, 47, 47, 18}));
    // The entry's position is where its TOM lies in the probe's list.
    ASSERT_EQ(reading.rows.size(), Entries);
    EXPECT_EQ(reading.rows.first().position, Entries - 1);
    EXPECT_EQ(reading.rows.first().row.ad, nameOf(0));
}

} // namespace
