#pragma once

#include "DatasetCellEditor.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class Dataset;
class QWidget;

// An edit field of a form bound to a field of a dataset's current row, made by
// any DatasetCellEditor (a masked time, a check box over "T"/"F", a drop-down
// over another dataset, a ranged number): the widget the grids use for that
// field, placed in a form. It shows the current row's value (the edit buffer
// while editing) and follows navigation and state changes; it is disabled while
// the dataset is closed. Every change the operator makes that the cell editor
// accepts goes into the edit buffer at once, so the dataset goes into Edit (into
// Insert when it is empty); a masked text that is not complete yet waits, and is
// refused with the standard error box when the operator leaves the field, which
// then shows the buffer's value again. So does a value the dataset refuses.
class DatasetFieldBinding : public QObject {
    Q_OBJECT
public:
    DatasetFieldBinding(Dataset* dataset, QString field, std::shared_ptr<DatasetCellEditor> editor,
                        QWidget* parent);

    QWidget* widget() const { return widget_; }
    QString field() const { return field_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private slots:
    void write();

private:
    void showValue();
    void valueChanged(int row);
    // By value: the reason may be the pending refusal, which is cleared first.
    void refuse(QString reason);

    QPointer<Dataset> dataset_;
    QString field_;
    std::shared_ptr<DatasetCellEditor> editor_;
    QWidget* widget_;
    bool showing_ = false; // the widget's change signal comes from showValue
    bool writing_ = false;
    QString pendingRefusal_;
};
