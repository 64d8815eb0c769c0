/*
 * Turns stored keys into names through a cached hash and offers the same rows as a combo box.
 * Changes in the other dataset only mark the cache stale; names() rebuilds it at the next drawing.
 * The combo box is filled afresh from the dataset each time one is created.
 */
#include "DatasetLookupEditor.h"

#include "storage/Dataset.h"

#include <QComboBox>

DatasetLookupEditor::DatasetLookupEditor(Dataset* list, QString keyField, QString nameField)
    : list_(list), keyField_(std::move(keyField)), nameField_(std::move(nameField)) {
    // The connections belong to `list`, not to this object, so the destructor has to cut them; a
    // later signal would otherwise write to a destroyed object.
    const auto markStale = [this] { stale_ = true; };
    watches_ = {QObject::connect(list, &Dataset::dataChanged, list, markStale),
                QObject::connect(list, &Dataset::afterOpen, list, markStale),
                QObject::connect(list, &Dataset::afterClose, list, markStale)};
}

DatasetLookupEditor::~DatasetLookupEditor() {
    for (const QMetaObject::Connection& watch : watches_)
        QObject::disconnect(watch);
}

QString DatasetLookupEditor::keyText(const QVariant& key) {
    return key.isNull() ? QString() : key.toString().trimmed();
}

const QHash<QString, QString>& DatasetLookupEditor::names() const {
    if (!stale_)
        return names_;
    names_.clear();
    for (int row = 0; list_ && row < list_->recordCount(); ++row) {
        names_.insert(keyText(list_->value(row, keyField_)),
                      list_->value(row, nameField_).toString());
    }
    stale_ = false;
    return names_;
}

QString DatasetLookupEditor::text(const QVariant& value) const {
    // The fallback is empty but not null, because the grid delegate takes a null text as a wish to
    // keep the raw key.
    return names().value(keyText(value), QStringLiteral(""));
}

QWidget* DatasetLookupEditor::create(QWidget* parent) const {
    auto* box = new QComboBox(parent);
    for (int row = 0; list_ && row < list_->recordCount(); ++row)
        box->addItem(list_->value(row, nameField_).toString(), list_->value(row, keyField_));
    return box;
}

void DatasetLookupEditor::show(QWidget* editor, const QVariant& value) const {
    auto* box = static_cast<QComboBox*>(editor);
    const QString wanted = keyText(value);
    int found = -1;
    for (int item = 0; item < box->count() && found < 0; ++item) {
        if (keyText(box->itemData(item)) == wanted)
            found = item;
    }
    // With no match the index is -1, which selects nothing and which read turns into a null value.
    box->setCurrentIndex(found);
}

DatasetCellEditor::Reading DatasetLookupEditor::read(QWidget* editor) const {
    const auto* box = static_cast<QComboBox*>(editor);
    if (box->currentIndex() < 0)
        return {QVariant(), {}};
    return {box->currentData(), {}};
}
