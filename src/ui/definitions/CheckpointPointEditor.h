#pragma once

#include "ui/components/DatasetLookupEditor.h"

// The drop-down a tour's checkpoint is chosen with: the names of the
// checkpoint chooser's rows, storing the chosen SICIL in NOKTA. NOKTA is a
// SMALLINT, so a checkpoint whose number it cannot hold is refused with a
// message instead of being stored wrapped.
class CheckpointPointEditor : public DatasetLookupEditor {
public:
    using DatasetLookupEditor::DatasetLookupEditor;

    Reading read(QWidget* editor) const override;
};
