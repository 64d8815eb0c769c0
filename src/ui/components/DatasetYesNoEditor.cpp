/*
 * Maps a "T" or "F" text to a check state and back, for a check box widget or for switching in the
 * cell.
 */
#include "DatasetYesNoEditor.h"

#include <QCheckBox>

QString DatasetYesNoEditor::textOf(bool yes) {
    return yes ? QStringLiteral("T") : QStringLiteral("F");
}

QWidget* DatasetYesNoEditor::create(QWidget* parent) const {
    return new QCheckBox(parent);
}

void DatasetYesNoEditor::show(QWidget* editor, const QVariant& value) const {
    static_cast<QCheckBox*>(editor)->setChecked(*checked(value));
}

DatasetCellEditor::Reading DatasetYesNoEditor::read(QWidget* editor) const {
    return {textOf(static_cast<QCheckBox*>(editor)->isChecked()), {}};
}

// A value is returned in every case, so show and toggled may dereference it. " t " counts as yes
// and null as no, so toggling a null gives "T".
std::optional<bool> DatasetYesNoEditor::checked(const QVariant& value) const {
    return value.toString().trimmed().compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0;
}

QVariant DatasetYesNoEditor::toggled(const QVariant& value) const {
    return textOf(!*checked(value));
}
