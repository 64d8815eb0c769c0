/*
 * Writes each change typed into the edit to the dataset's buffer, and shows the buffer again when
 * the dataset signals a change. The way in is textEdited, which setText does not emit, so
 * showValue cannot set off write. While a value is being stored, writing_ keeps the resulting
 * signals from replacing the text under the cursor.
 */
#include "DatasetFieldEdit.h"

#include "StandardErrorBox.h"
#include "storage/Dataset.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// Decides which fields get the digits-only validator; a type not listed, such as Double, leaves
// typing unrestricted.
bool isIntegerType(QMetaType type) {
    switch (type.id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

DatasetFieldEdit::DatasetFieldEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, &DatasetFieldEdit::write);
}

void DatasetFieldEdit::bind(Dataset* dataset, const QString& field) {
    // Ends the old dataset's hold on this edit, and keeps a second bind to the same dataset from
    // doubling the connections.
    if (dataset_)
        disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = dataset;
    field_ = field;
    if (dataset) {
        connect(dataset, &Dataset::afterScroll, this, &DatasetFieldEdit::showValue);
        connect(dataset, &Dataset::afterOpen, this, &DatasetFieldEdit::showValue);
        connect(dataset, &Dataset::afterClose, this, &DatasetFieldEdit::showValue);
        connect(dataset, &Dataset::stateChanged, this, &DatasetFieldEdit::showValue);
        connect(dataset, &Dataset::dataChanged, this, &DatasetFieldEdit::valueChanged);
    }
    showValue();
}

void DatasetFieldEdit::setIntegerRange(qint64 minimum, qint64 maximum) {
    ranged_ = true;
    minimum_ = minimum;
    maximum_ = maximum;
}

void DatasetFieldEdit::setFieldReadOnly(bool readOnly) {
    fieldReadOnly_ = readOnly;
    showValue();
}

bool DatasetFieldEdit::outOfRange(const QString& text) const {
    // Empty text passes whatever the range, so that the field can be cleared.
    if (!ranged_ || text.trimmed().isEmpty())
        return false;
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    // With a range of 0 to 32767, "32767" passes and "32768" is refused. A number too large for 64
    // bits leaves ok false and so counts as out of range too.
    return !ok || number < minimum_ || number > maximum_;
}

void DatasetFieldEdit::showValue() {
    if (writing_)
        return;
    acceptDigitsOnlyForIntegers();
    // Nothing typed into a closed dataset could be kept.
    setReadOnly(fieldReadOnly_ || !dataset_ || !dataset_->isOpen());
    QVariant value;
    if (dataset_ && dataset_->isOpen() && dataset_->fieldIndex(field_) >= 0)
        value = dataset_->fieldValue(field_);
    const QString text = value.isNull() ? QString() : value.toString();
    // Text that is already right is left alone, because setText would move the cursor to the end
    // and drop the undo history.
    if (text != this->text()) {
        setText(text);
        // A text longer than the edit shows its beginning, as it is read.
        if (!hasFocus())
            setCursorPosition(0);
    }
}

void DatasetFieldEdit::valueChanged(int row) {
    if (!dataset_ || row < 0 || row == dataset_->recNo())
        showValue();
}

// The field's type is known once the dataset has read its columns.
void DatasetFieldEdit::acceptDigitsOnlyForIntegers() {
    if (validator() || !dataset_ || !dataset_->isOpen())
        return;
    for (const DatasetField& candidate : dataset_->fields()) {
        if (candidate.name.compare(field_, Qt::CaseInsensitive) == 0 &&
            isIntegerType(candidate.type)) {
            // The pattern has no sign, so a negative number cannot be typed; it does match empty
            // text.
            setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9]*")), this));
        }
    }
}

void DatasetFieldEdit::write(const QString& text) {
    if (!dataset_ || !dataset_->isOpen())
        return;
    // The check runs on each keystroke, not on leaving the field. With a range of 0 to 100, typing
    // 1, 2, 0 stores 1 and then 12, refuses 120 and shows 12 again.
    if (outOfRange(text)) {
        StandardErrorBox::show(
            this,
            QStringLiteral("%1 ile %2 arasında bir sayı giriniz.").arg(minimum_).arg(maximum_));
        showValue();
        return;
    }
    writing_ = true;
    const bool written =
        StandardErrorBox::run(this, [this, &text] { dataset_->setFieldValue(field_, text); });
    // Cleared before the showValue below, which would otherwise do nothing and leave the refused
    // text standing.
    writing_ = false;
    if (!written)
        showValue();
}
