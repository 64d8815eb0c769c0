/*
 * Refills a drop-down list; without items, nothing ends up chosen.
 */
#include "ReportChoiceBoxes.h"

#include <QComboBox>

void ReportChoiceBoxes::fill(QComboBox* list, const std::vector<ChoiceListItem>& items) {
    list->clear();
    for (const ChoiceListItem& item : items)
        list->addItem(item.text, item.number);
    list->setCurrentIndex(0);
}
