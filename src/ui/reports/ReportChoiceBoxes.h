#pragma once

#include "reporting/ReportChoiceLists.h"

#include <vector>

class QComboBox;

// The report windows' drop-down lists of probes and tours.
class ReportChoiceBoxes {
public:
    // Replaces the entries of `list` by `items`, each carrying its number as its
    // data, and chooses the first.
    static void fill(QComboBox* list, const std::vector<ChoiceListItem>& items);
};
