#pragma once

#include "DatasetCellEditor.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>

class Dataset;

// A field that stores the key of a row of another dataset (a checkpoint's SICIL,
// a driver's SNO) and shows that row's name: a drop-down list of the names of
// the other dataset's rows, in its order. A stored key that no row has shows an
// empty cell. The list follows the other dataset: its rows are read whenever a
// cell is drawn or an editor opens after it changed.
class DatasetLookupEditor : public DatasetCellEditor {
public:
    DatasetLookupEditor(Dataset* list, QString keyField, QString nameField);
    ~DatasetLookupEditor() override;
    DatasetLookupEditor(const DatasetLookupEditor&) = delete;
    DatasetLookupEditor& operator=(const DatasetLookupEditor&) = delete;

    QWidget* create(QWidget* parent) const override;
    void show(QWidget* editor, const QVariant& value) const override;
    Reading read(QWidget* editor) const override;
    QString text(const QVariant& value) const override;

private:
    // Keys are compared as texts: a SMALLINT 3 and a FLOAT 3.0 are the same key.
    static QString keyText(const QVariant& key);
    const QHash<QString, QString>& names() const;

    QPointer<Dataset> list_;
    QString keyField_;
    QString nameField_;
    mutable QHash<QString, QString> names_;
    mutable bool stale_ = true;
    QList<QMetaObject::Connection> watches_;
};
