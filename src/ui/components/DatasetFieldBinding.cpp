/*
 * Keeps a form widget and a dataset field in step both ways. Dataset signals lead to showValue,
 * which shows the buffer's value through the cell editor; the widget's change signal leads to
 * write, which reads the value back and stores it. The flags showing_ and writing_ keep one
 * direction from setting off the other.
 */
#include "DatasetFieldBinding.h"

#include "StandardErrorBox.h"
#include "storage/Dataset.h"

#include <QEvent>
#include <QMetaProperty>
#include <QWidget>

// widget_ is made from editor_, so editor_ must stay declared before it in the class.
DatasetFieldBinding::DatasetFieldBinding(Dataset* dataset, QString field,
                                         std::shared_ptr<DatasetCellEditor> editor, QWidget* parent)
    : QObject(parent), dataset_(dataset), field_(std::move(field)), editor_(std::move(editor)),
      widget_(editor_->create(parent)) {
    // The widget's user property is the value it edits (a line edit's text, a
    // check box's state, a drop-down's item); its change signal writes it.
    const QMetaProperty value = widget_->metaObject()->userProperty();
    if (value.hasNotifySignal()) {
        // The signal is known only at run time, so the slot is looked up by name: renaming write
        // or making it a plain method would leave the operator's changes unwritten.
        connect(widget_, value.notifySignal(), this,
                metaObject()->method(metaObject()->indexOfSlot("write()")));
    }
    widget_->installEventFilter(this);
    connect(dataset, &Dataset::afterScroll, this, &DatasetFieldBinding::showValue);
    connect(dataset, &Dataset::afterOpen, this, &DatasetFieldBinding::showValue);
    connect(dataset, &Dataset::afterClose, this, &DatasetFieldBinding::showValue);
    connect(dataset, &Dataset::stateChanged, this, &DatasetFieldBinding::showValue);
    connect(dataset, &Dataset::dataChanged, this, &DatasetFieldBinding::valueChanged);
    showValue();
}

void DatasetFieldBinding::showValue() {
    if (writing_)
        return; // the widget already shows what is being written
    pendingRefusal_.clear();
    const bool open = dataset_ && dataset_->isOpen();
    widget_->setEnabled(open);
    QVariant value;
    if (open && dataset_->fieldIndex(field_) >= 0)
        value = dataset_->fieldValue(field_);
    showing_ = true;
    editor_->show(widget_, value);
    showing_ = false;
}

void DatasetFieldBinding::valueChanged(int row) {
    if (dataset_ && (row < 0 || row == dataset_->recNo()))
        showValue();
}

void DatasetFieldBinding::write() {
    if (showing_ || !dataset_ || !dataset_->isOpen())
        return;
    const DatasetCellEditor::Reading reading = editor_->read(widget_);
    // An accepted reading has an empty refusal, so it also clears one left by an earlier,
    // incomplete text.
    pendingRefusal_ = reading.refusal;
    if (!reading.refusal.isEmpty())
        return;
    writing_ = true;
    const auto error = StandardErrorBox::errorOf(
        [this, &reading] { dataset_->setFieldValue(field_, reading.value); });
    // Must be cleared before refuse, whose showValue would otherwise return at once and leave the
    // refused value in the widget.
    writing_ = false;
    if (error)
        refuse(*error);
}

void DatasetFieldBinding::refuse(QString reason) {
    pendingRefusal_.clear(); // the box takes the focus: no second refusal
    StandardErrorBox::show(widget_, reason);
    showValue();
}

bool DatasetFieldBinding::eventFilter(QObject* object, QEvent* event) {
    if (object == widget_ && event->type() == QEvent::FocusOut && !pendingRefusal_.isEmpty())
        refuse(pendingRefusal_);
    return QObject::eventFilter(object, event);
}
