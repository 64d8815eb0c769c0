/*
 * Fills in the kind, number and name of a new definition from the largest SICIL and the kind saved
 * last.
 */
#include "NewDefinitionDefaults.h"

#include "DefinitionTable.h"
#include "LastPostedTip.h"
#include "core/TipNames.h"

namespace {

constexpr int GuardTip = 1;

} // namespace

DefinitionRecord NewDefinitionDefaults::make(int largestSicil, const LastPostedTip& lastPosted) {
    DefinitionRecord record;
    record.sicil = largestSicil + 1;
    // With 16 as the largest SICIL, both branches get number 17; only the second puts 17 in the
    // name, while the first keeps the fixed 1.
    if (lastPosted.value() == 0) {
        record.tip = GuardTip;
        record.ad = TipName(GuardTip) + QStringLiteral(" 1");
    } else {
        record.tip = lastPosted.value();
        record.ad = TipName(record.tip) + QLatin1Char(' ') + QString::number(record.sicil);
    }
    return record;
}

DefinitionRecord NewDefinitionDefaults::make(const DefinitionTable& table,
                                             const LastPostedTip& lastPosted) {
    return make(table.largestSicil(), lastPosted);
}
