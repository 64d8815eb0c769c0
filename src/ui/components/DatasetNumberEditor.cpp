/*
 * Edits whole numbers as plain text: the validator limits which characters can be typed, and read
 * checks the finished number against the limits.
 */
#include "DatasetNumberEditor.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

DatasetNumberEditor::DatasetNumberEditor(qint64 minimum, qint64 maximum)
    : minimum_(minimum), maximum_(maximum) {}

DatasetNumberEditor DatasetNumberEditor::smallInt() {
    return DatasetNumberEditor(-32768, 32767);
}

QWidget* DatasetNumberEditor::create(QWidget* parent) const {
    auto* edit = new QLineEdit(parent);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), edit));
    return edit;
}

void DatasetNumberEditor::show(QWidget* editor, const QVariant& value) const {
    static_cast<QLineEdit*>(editor)->setText(value.isNull() ? QString() : value.toString());
}

DatasetCellEditor::Reading DatasetNumberEditor::read(QWidget* editor) const {
    const QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
    if (text.isEmpty())
        return {QVariant(), {}};
    bool ok = false;
    // The validator also lets through a lone "-" and digits too many for 64 bits; both clear `ok`.
    // With the SMALLINT limits, 40000 converts but exceeds 32767 and is refused.
    const qint64 number = text.toLongLong(&ok);
    if (!ok || number < minimum_ || number > maximum_)
        return {{},
                QStringLiteral("%1 ile %2 arasında bir sayı giriniz.").arg(minimum_).arg(maximum_)};
    return {number, {}};
}
