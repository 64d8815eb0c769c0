#pragma once

#include "DatasetCellEditor.h"

#include <QtGlobal>

// A whole number between two limits, typed in a line edit that takes digits and
// a leading minus only. A number outside the limits is refused; an empty edit
// stores no value.
class DatasetNumberEditor : public DatasetCellEditor {
public:
    DatasetNumberEditor(qint64 minimum, qint64 maximum);
    // The limits of a SMALLINT column.
    static DatasetNumberEditor smallInt();

    QWidget* create(QWidget* parent) const override;
    void show(QWidget* editor, const QVariant& value) const override;
    Reading read(QWidget* editor) const override;

private:
    qint64 minimum_;
    qint64 maximum_;
};
