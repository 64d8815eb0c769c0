#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class QWidget;

// How the cells of one field of a DatasetGrid are edited and shown: which
// widget edits a value, how that widget shows a value and reads the typed one
// back, and the text of a cell that is not being edited. A typed value the field
// cannot take is refused with a text for the operator, and nothing is written.
class DatasetCellEditor {
public:
    struct Reading {
        QVariant value;
        QString refusal; // not empty: the value is refused, for this reason
    };

    virtual ~DatasetCellEditor();

    virtual QWidget* create(QWidget* parent) const = 0;
    virtual void show(QWidget* editor, const QVariant& value) const = 0;
    virtual Reading read(QWidget* editor) const = 0;
    // The text of a cell that is not being edited; a null text leaves it to the grid.
    virtual QString text(const QVariant& value) const;
    // A field shown and changed as a check box in the cell itself, without an
    // editor widget: whether a value is checked (nothing for other editors), and
    // the value a click makes of it.
    virtual std::optional<bool> checked(const QVariant& value) const;
    virtual QVariant toggled(const QVariant& value) const;
};
