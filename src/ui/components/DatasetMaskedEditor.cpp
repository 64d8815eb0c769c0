/*
 * Edits times and date-times as masked text. The text that show puts in the widget comes from the
 * same method that draws the cell, and read takes it back through parsed, giving a value, a null
 * for a blank edit, or a refusal message.
 */
#include "DatasetMaskedEditor.h"

#include "core/TurkishFormat.h"

#include <QDateTime>
#include <QLineEdit>
#include <QRegularExpression>

DatasetMaskedEditor::DatasetMaskedEditor(Kind kind) : kind_(kind) {}

QWidget* DatasetMaskedEditor::create(QWidget* parent) const {
    auto* edit = new QLineEdit(parent);
    edit->setInputMask(kind_ == Kind::Time ? QStringLiteral("99:99;_")
                                           : QStringLiteral("99.99.9999 99:99:99;_"));
    return edit;
}

QString DatasetMaskedEditor::text(const QVariant& value) const {
    if (value.isNull())
        return QStringLiteral(""); // empty, not null: a blank cell
    if (kind_ == Kind::Time)
        return value.toTime().toString(QStringLiteral("HH:mm"));
    return TurkishFormat::format(TurkishFormat::longDateFormat(), value.toDateTime());
}

void DatasetMaskedEditor::show(QWidget* editor, const QVariant& value) const {
    static_cast<QLineEdit*>(editor)->setText(text(value));
}

QVariant DatasetMaskedEditor::parsed(const QString& text) const {
    if (kind_ == Kind::Time)
        return QTime::fromString(text, QStringLiteral("HH:mm"));
    QDateTime result;
    if (!TurkishFormat::parseDateTime(text, result))
        return QDateTime();
    return result;
}

QString DatasetMaskedEditor::refusal(const QString& text) const {
    return kind_ == Kind::Time ? QStringLiteral("'%1' geçerli bir saat değil.").arg(text)
                               : QStringLiteral("'%1' geçerli bir tarih ve saat değil.").arg(text);
}

DatasetCellEditor::Reading DatasetMaskedEditor::read(QWidget* editor) const {
    const auto* edit = static_cast<QLineEdit*>(editor);
    const QString text = edit->text();
    // An untouched mask still yields its separators, such as ":" for a time, so blankness is
    // judged by the digits alone.
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (digits.isEmpty())
        return {QVariant(), {}};
    const QVariant value = parsed(text);
    const bool valid =
        kind_ == Kind::Time ? value.toTime().isValid() : value.toDateTime().isValid();
    // Both tests are needed: "25:00" fills the mask but is no time, and a half-filled mask is
    // refused whatever parsed made of it. The message uses displayText so that it shows the blanks
    // as the operator sees them.
    if (!edit->hasAcceptableInput() || !valid)
        return {{}, refusal(edit->displayText())};
    return {value, {}};
}
