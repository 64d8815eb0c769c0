/*
 * Adds a check of the checkpoint's number to the reading taken from the lookup editor.
 */
#include "CheckpointPointEditor.h"

#include "definitions/TourRules.h"

#include <cmath>

DatasetCellEditor::Reading CheckpointPointEditor::read(QWidget* editor) const {
    Reading reading = DatasetLookupEditor::read(editor);
    // An earlier refusal is kept, and an empty choice is not checked.
    if (reading.refusal.isEmpty() && !reading.value.isNull())
        reading.refusal = TourRules::pointProblem(std::llround(reading.value.toDouble()));
    return reading;
}
