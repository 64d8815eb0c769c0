#pragma once

#include "DatasetCellEditor.h"

// A text field holding "T" (yes) or "F" (no) as a check box: drawn checked for
// "T" and unchecked for anything else, and switched by a click or the space key
// in the grid; as a widget (outside grids) a QCheckBox.
class DatasetYesNoEditor : public DatasetCellEditor {
public:
    QWidget* create(QWidget* parent) const override;
    void show(QWidget* editor, const QVariant& value) const override;
    Reading read(QWidget* editor) const override;
    std::optional<bool> checked(const QVariant& value) const override;
    QVariant toggled(const QVariant& value) const override;

private:
    static QString textOf(bool yes);
};
