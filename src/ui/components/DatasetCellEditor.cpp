/*
 * Defaults for editors that work through a widget: no text of their own, no check state, and a
 * toggle that changes nothing.
 */
#include "DatasetCellEditor.h"

DatasetCellEditor::~DatasetCellEditor() = default;

QString DatasetCellEditor::text(const QVariant&) const {
    return {};
}

std::optional<bool> DatasetCellEditor::checked(const QVariant&) const {
    return std::nullopt;
}

QVariant DatasetCellEditor::toggled(const QVariant& value) const {
    return value;
}
