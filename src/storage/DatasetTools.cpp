/*
 * Acts on all datasets below a window object at once, either switching them to another table or
 * closing them. The search is recursive, so nested datasets are found too.
 */
#include "DatasetTools.h"

#include "Dataset.h"
#include "TFrZData.h"
#include "core/OperatorPrompt.h"

#include <QObject>

namespace {

void attachDataset(Dataset* dataset) {
    const QString* yearTable = nullptr;
    if (dataset->tag() == 1)
        yearTable = &CurrentArTable;
    else if (dataset->tag() == 2)
        yearTable = &CurrentDeTable;
    if (yearTable == nullptr)
        return;
    // Read before close() clears it, since it decides whether the dataset opens again.
    const bool wasOpen = dataset->isOpen();
    dataset->close();
    dataset->setTableName(*yearTable);
    dataset->setActive(wasOpen);
}

} // namespace

void AttachYearlyTables(QObject* window, OperatorPrompt* prompt) {
    // Declared before the busy scope, so it is destroyed after the scope that may refer to it.
    SilentPrompt silent;
    BusyScope busy(prompt ? *prompt : silent);
    const auto datasets = window->findChildren<Dataset*>();
    for (Dataset* dataset : datasets) {
        if (dataset->kind() == Dataset::Kind::Table)
            attachDataset(dataset);
    }
}

void CloseWindowDatasets(QObject* window) {
    const auto datasets = window->findChildren<Dataset*>();
    for (Dataset* dataset : datasets)
        dataset->close();
}
