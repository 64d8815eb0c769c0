#pragma once

#include "DefinitionRecord.h"

class DefinitionTable;
class LastPostedTip;

// The values a new definition starts with:
//  - SICIL: the largest SICIL over all kinds plus 1 (1 on an empty table), so
//    numbers stay unique across kinds as long as nobody types one;
//  - nothing saved yet in this run (LastPostedTip 0): TIP 1 and the name
//    "Güvenlik Görevlisi 1", whatever the number;
//  - otherwise the kind saved last and its name followed by a blank and the new
//    SICIL ("Kontrol Noktası 17").
class NewDefinitionDefaults {
public:
    static DefinitionRecord make(int largestSicil, const LastPostedTip& lastPosted);
    // The same with the largest SICIL read from `table` (AppError when it cannot be).
    static DefinitionRecord make(const DefinitionTable& table, const LastPostedTip& lastPosted);
};
