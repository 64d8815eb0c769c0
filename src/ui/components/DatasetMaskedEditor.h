#pragma once

#include "DatasetCellEditor.h"

// A time of day ("##:##", shown "hh:nn") or a date and time ("##/##/####
// ##:##:##", the date separator shown as ".") typed into a masked line edit. A
// text that does not fill the mask or is no real time or date is refused; an
// edit left blank stores no value.
class DatasetMaskedEditor : public DatasetCellEditor {
public:
    enum class Kind { Time, DateTime };

    explicit DatasetMaskedEditor(Kind kind);

    QWidget* create(QWidget* parent) const override;
    void show(QWidget* editor, const QVariant& value) const override;
    Reading read(QWidget* editor) const override;
    QString text(const QVariant& value) const override;

private:
    QVariant parsed(const QString& text) const;
    QString refusal(const QString& text) const;

    Kind kind_;
};
